# Libraries per benchmark program: set(QV_BENCH_DEPS_<program> libs...)
