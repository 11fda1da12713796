// The cost of a durable preference write and of a read, on the real file store in a scratch directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/prefs/SqlitePrefsStore.h"

namespace {

class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvix-bench-XXXXXX").string();
    // mkdtemp writes the chosen name into the string itself, so the pattern must be a mutable
    // copy.
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    store = std::make_unique<qv::SqlitePrefsStore>(qv::DataDirectory(path));
  }
  ~ScratchStore() {
    // The store goes first so that its files are closed before their directory is removed. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }

  std::filesystem::path path;
  std::unique_ptr<qv::SqlitePrefsStore> store;
};

void BM_SetInt(benchmark::State& state) {
  ScratchStore scratch;
  int32_t coins = 0;
  // Counting up makes each write store a new value, so none repeats what is already there.
  for (auto _ : state) scratch.store->SetInt("TOTAL_COIN", ++coins);
}
BENCHMARK(BM_SetInt);

void BM_SetProfileRecord(benchmark::State& state) {
  ScratchStore scratch;
  const std::string record =
      R"({"TotalGold":0,"Level":12,"ReqExp":1200,"Exp":340,"SkinIndex":0,"OpenedIndex":0,"Trophy":87})";
  for (auto _ : state) scratch.store->SetString("PlayerSaveData", record);
}
BENCHMARK(BM_SetProfileRecord);

void BM_GetInt(benchmark::State& state) {
  ScratchStore scratch;
  // Written beforehand so that the timed reads find a stored value.
  scratch.store->SetInt("TOTAL_COIN", 150);
  for (auto _ : state) benchmark::DoNotOptimize(scratch.store->GetInt("TOTAL_COIN"));
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
