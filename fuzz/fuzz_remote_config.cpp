// The remote values and their cache. The input is the console's answer: it is fetched, activated
// and kept in the cache, and a later run must read back the same values. The same input is also
// read as a cache file: whatever it holds, the service starts and a fetch goes on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "FuzzAssets.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"

namespace {

using namespace std::chrono_literals;

qv::RemoteConfigSettings Settings(const std::filesystem::path& console, const std::filesystem::path& data) {
  qv::RemoteConfigSettings settings;
  settings.source = console.string();
  settings.dataDirectory = data;
  settings.clock = [] { return std::chrono::system_clock::time_point(1'700'000'000s); };
  return settings;
}

void Settle(qv::World& world, qv::RemoteConfigService& service) {
  service.WaitForPendingWork();
  world.Step(1.f / 60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::log::SetLevel(qv::LogLevel::Off);
  static qv::World world;
  static const auto folder = qv::fuzz::ScratchFolder("remote");
  const auto console = folder / "console.json";
  const auto cacheFolder = folder / "data";
  std::error_code ignored;
  std::filesystem::remove_all(cacheFolder, ignored);
  qv::fuzz::WriteFile(console, data, size);

  bool fetched = false;
  nlohmann::json firstRun;
  {
    qv::RemoteConfigService service(Settings(console, cacheFolder));
    service.Fetch(599s, [&](bool succeeded) { fetched = succeeded; });
    Settle(world, service);
    if (fetched) {
      service.Activate([] {});
      Settle(world, service);
    }
  }
  if (fetched) {
    std::filesystem::remove(console);
    qv::RemoteConfigService secondRun(Settings(console, cacheFolder));
    // What the console answered is served from the cache, without reading the (now missing) source.
    const auto parsed = nlohmann::json::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    for (const auto& [key, value] : parsed.items()) {
      if (secondRun.GetValue(key).source() != qv::RemoteConfigValue::Source::Remote) std::abort();
    }
  }

  std::filesystem::create_directories(cacheFolder);
  qv::fuzz::WriteFile(cacheFolder / qv::RemoteConfigService::kCacheFileName, data, size);
  qv::RemoteConfigService fromCache(Settings(console, cacheFolder));
  fromCache.Fetch(599s, [](bool) {});
  Settle(world, fromCache);
  return 0;
}
