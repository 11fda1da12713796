#pragma once
// The remote switches and round lists: every key with its type and built-in default, and the
// once-per-run cycle that checks the online services, hands the defaults to the service, fetches,
// activates and copies the values into configData. Everything here runs on the main thread.
#include <chrono>
#include <functional>
#include <span>
#include <string>

#include "online/ConfigData.h"

namespace qv {
class RemoteConfigService;
}  // namespace qv

namespace quorvix {

class OnlineServicesManager;

class RemoteConfig {
 public:
  struct Key {
    std::string name;
    // Its type is the key's type.
    ConfigData::Value defaultValue;
  };

  // The consumers that copy the values into their own fields, handed configData in this order.
  enum class ConfigReceiver { AdsManager, PlayerDataManager };
  using ConfigReceiverFunction = std::function<void(const ConfigData&)>;

  static constexpr std::chrono::seconds kCacheExpiration{599};

  // Every remote key in table order.
  static std::span<const Key> Keys();

  // Fills configData with the defaults and asks for the start-up check. GetInstance() builds the
  // process's one instance over OnlineServicesManager::GetInstance() and the current service.
  RemoteConfig(OnlineServicesManager& services, qv::RemoteConfigService& service);
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  static RemoteConfig& GetInstance();

  // The first fetch attempt has ended, whatever its outcome.
  bool IsFetched() const { return isFetched_; }

  void FetchDataAsync();

  // A receiver is handed configData after each successful update; an empty function removes it.
  // The ad service and the roster register themselves when they are created.
  void SetConfigReceiver(ConfigReceiver receiver, ConfigReceiverFunction function);

  ConfigData configData;

 private:
  void OnSuccess();
  void FetchComplete(bool succeeded);
  void UpdateRemoteConfig();

  qv::RemoteConfigService& service_;
  bool isFetched_ = false;
  ConfigReceiverFunction adsManagerReceiver_;
  ConfigReceiverFunction playerDataManagerReceiver_;
};

}  // namespace quorvix
