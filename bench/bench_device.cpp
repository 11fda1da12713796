// The reachability check reads the kernel's route tables; the leaderboard view asks it every frame.
#include <benchmark/benchmark.h>

#include "platform/services/device/NetworkRoutes.h"

namespace {

void BM_SystemHasDefaultRoute(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qv::SystemHasDefaultRoute());
}
BENCHMARK(BM_SystemHasDefaultRoute);

}  // namespace

BENCHMARK_MAIN();
