# Libraries per benchmark program: set(QV_BENCH_DEPS_<program> libs...)
set(QV_BENCH_DEPS_bench_engine_frame platform_engine)
set(QV_BENCH_DEPS_bench_prefs platform_prefs)
set(QV_BENCH_DEPS_bench_device platform_services_device)
