#pragma once
// The local remote-configuration service: defaults, a fetch from the console (file or address) that
// honours a cache expiration and throttling, activation of the fetched values, typed reads, and the
// start-up check of the online services. Reads and network work run on worker threads; every
// completion is handed to the main thread through World::Post, so callbacks see a stepped world.
// The world current at a call must outlive the service. Use it from the main thread only.
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonLimits.h"
#include "platform/services/remoteconfig/ConsoleReader.h"
#include "platform/services/remoteconfig/FetchInfo.h"
#include "platform/services/remoteconfig/RemoteConfigSettings.h"
#include "platform/services/remoteconfig/RemoteConfigValue.h"
#include "platform/services/remoteconfig/ServicesStatus.h"

namespace qv {

class World;

class RemoteConfigService {
 public:
  static constexpr const char* kCacheFileName = "remote-config.json";

  // Loads the values an earlier run fetched and activated (from the data directory), when there are.
  explicit RemoteConfigService(RemoteConfigSettings settings = {});
  ~RemoteConfigService();
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

  void CheckDependencies(std::function<void(ServicesStatus)> done);

  // `defaults` is one JSON object of key to value; they answer keys without an active value.
  void SetDefaults(const nlohmann::ordered_json& defaults, std::function<void()> done);

  // Values fetched less than `cacheExpiration` ago are used again without reading the source.
  // `done` gets whether the fetch succeeded; FetchInfo() tells why not.
  void Fetch(std::chrono::seconds cacheExpiration, std::function<void(bool succeeded)> done);

  // The fetched values become the active ones (kept for later runs).
  void Activate(std::function<void()> done);

  // The active value, else the default, else a static value.
  RemoteConfigValue GetValue(const std::string& key) const;
  const qv::FetchInfo& Info() const { return info_; }
  // The active values as one JSON object: what a console must answer for a later run to hold them.
  nlohmann::json ActiveValues() const;

  // Waits for the worker threads; their completions still wait for the next World::Step.
  void WaitForPendingWork();
  // Ends the reads in flight at once (they fail) and waits for the workers: for leaving the game.
  void CancelPendingWork();

  // The service of the process. Until one is set, a service without source or storage serves.
  static RemoteConfigService& Current();
  static void SetCurrent(std::unique_ptr<RemoteConfigService> service);

 private:
  using Values = std::map<std::string, nlohmann::json>;

  std::chrono::system_clock::time_point Now() const;
  void RunOnWorker(std::function<void()> work);
  void CompleteOnMainThread(World& world, std::function<void()> completion);
  void FailFetch(World& world, FetchFailureReason reason, std::function<void(bool)> done);
  void FinishRead(const ConsoleReader::Answer& answer, std::function<void(bool)> done);
  JsonLimits ConsoleLimits() const;
  JsonLimits CacheLimits() const;
  void LoadCache();
  void SaveCache() const;

  RemoteConfigSettings settings_;
  Values defaults_;
  Values active_;
  std::optional<Values> fetched_;
  qv::FetchInfo info_;
  std::optional<std::chrono::system_clock::time_point> lastSourceRead_;
  std::deque<std::chrono::system_clock::time_point> sourceReads_;
  std::vector<std::thread> workers_;
  std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
  // Completions posted before the service went away find it expired and do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qv
