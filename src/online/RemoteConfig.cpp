/*
 * Keeps a table of typed defaults and carries it through a chain of callbacks: dependency check,
 * defaults to the service, fetch, activation, then a typed copy into configData that is passed on
 * to two receivers. Each step starts in the completion callback of the one before, which is what
 * fixes their order. Until that copy runs, configData holds the defaults set by the constructor.
 * The callbacks capture this, so the object must outlive them.
 */
#include "online/RemoteConfig.h"

#include <ctime>

#include "analytics/GameEventTracker.h"
#include "online/OnlineServicesManager.h"
#include "platform/log/Log.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"
#include "platform/services/remoteconfig/RemoteConfigTypeError.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"

namespace quorvix {

namespace {

// Order and types both matter. UpdateRemoteConfig reads in this order and stops at the first
// unreadable value, and the type of each default picks the reader, hence the explicit int64_t and
// std::string.
const std::vector<RemoteConfig::Key>& KeyTable() {
  static const std::vector<RemoteConfig::Key> keys = {
      {"inter_period", int64_t{60}},
      {"min_fps_show_inter", int64_t{20}},
      {"enable_banner", false},
      {"enable_inter", true},
      {"enable_reward", true},
      {"enable_open_ads", false},
      {"force_online", true},
      {"show_name", false},
      {"rotate_cam_default", true},
      {"enable_close_screen", true},
      {"leaderboard_period", int64_t{30}},
      {"auto_transit_scene", false},
      {"list_enable_map1", std::string("5,6,11,9,10,12,7,13,15,16,17")},
      {"list_enable_map2", std::string("8,11,9,10,12,7,13,15,16,17")},
      {"list_enable_map3", std::string("8,11,9,10,12,7,13,14,16")},
      {"new_version", std::string("1.1.8")},
      {"update_mode", int64_t{0}},
      {"enable_spinner_reward", false},
      {"ranking_month", int64_t{202205}},
  };
  return keys;
}

std::string UtcText(std::chrono::system_clock::time_point time) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // The text takes 23 characters, as in "1970-01-01 00:00:00 UTC", so it fits with its terminator.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

}  // namespace

std::span<const RemoteConfig::Key> RemoteConfig::Keys() { return KeyTable(); }

RemoteConfig::RemoteConfig(OnlineServicesManager& services, qv::RemoteConfigService& service) : service_(service) {
  for (const Key& key : Keys()) configData.Set(key.name, key.defaultValue);
  // The manager keeps the callbacks of its first caller alone, so this object has to be built
  // before anything else requests the check; otherwise OnSuccess does not run and the defaults
  // stay.
  services.CheckAndFixDependenciesAsync([this] { OnSuccess(); });
}

RemoteConfig& RemoteConfig::GetInstance() {
  static RemoteConfig instance(OnlineServicesManager::GetInstance(), qv::RemoteConfigService::Current());
  return instance;
}

// The receiver is not called on registration. One that is set after an update has to read
// configData itself or wait for the next update.
void RemoteConfig::SetConfigReceiver(ConfigReceiver receiver, ConfigReceiverFunction function) {
  (receiver == ConfigReceiver::AdsManager ? adsManagerReceiver_ : playerDataManagerReceiver_) = std::move(function);
}

void RemoteConfig::OnSuccess() {
  // A missing preference counts as a first open. The manager marks analytics ready before it calls
  // OnSuccess, so the event is logged after that point.
  if (PlayerPrefX::GetBool(KeyGame::IS_FIRST_OPEN_TIME, true)) {
    GameEventTracker::LogFirstOpenTime();
    PlayerPrefX::SetBool(KeyGame::IS_FIRST_OPEN_TIME, false);
  }
  qv::log::Info("Prepare default RemoteConfig configData!");
  // configData still holds the table's defaults here. Fetching waits for the callback, so the
  // service has its fallbacks before a fetch starts.
  service_.SetDefaults(configData.ToJson(), [this] {
    qv::log::Info("RemoteConfig configured and ready!");
    FetchDataAsync();
  });
}

void RemoteConfig::FetchDataAsync() {
  qv::log::Info("Fetching data...");
  service_.Fetch(kCacheExpiration, [this](bool succeeded) { FetchComplete(succeeded); });
}

void RemoteConfig::FetchComplete(bool succeeded) {
  // Set before activation, so IsFetched() can be true while configData still holds old values, and
  // it is also true after a failed fetch.
  isFetched_ = true;
  qv::log::Info(succeeded ? "Fetch completed successfully!" : "Fetch encountered an error.");
  const qv::FetchInfo& info = service_.Info();
  // The service's recorded status chooses the branch; the succeeded argument affects just the log
  // line above.
  switch (info.lastFetchStatus) {
    case qv::LastFetchStatus::Success:
      service_.Activate([this] {
        qv::log::Info("Remote data loaded and ready (last fetch time ", UtcText(service_.Info().fetchTime), ").");
        // The receivers get their values inside this call, before the success preference is stored
        // and the event is logged.
        UpdateRemoteConfig();
        PlayerPrefX::SetBool(KeyGame::IS_FETCH_CONFIG_SUCCESS, true);
        GameEventTracker::LogRemoteConfigFetched();
      });
      break;
    case qv::LastFetchStatus::Failure:
      if (info.failureReason == qv::FetchFailureReason::Throttled) {
        qv::log::Info("Fetch throttled until ", UtcText(info.throttledEndTime));
      } else if (info.failureReason == qv::FetchFailureReason::Error) {
        qv::log::Info("Fetch failed for unknown reason");
      }
      break;
    case qv::LastFetchStatus::Pending:
      qv::log::Info("Latest Fetch call still pending.");
      break;
  }
}

void RemoteConfig::UpdateRemoteConfig() {
  // A value that cannot be read with its key's type stops the reading there: the keys before it
  // keep their new values, the rest their old ones.
  for (const Key& key : Keys()) {
    qv::RemoteConfigValue value = service_.GetValue(key.name);
    try {
      // The default's type selects the reader: inter_period holds an int64_t, so AsLong is called,
      // while enable_banner holds a bool and goes through AsBool.
      std::visit(
          [&](const auto& defaultValue) {
            using Type = std::decay_t<decltype(defaultValue)>;
            if constexpr (std::is_same_v<Type, bool>) {
              configData.Set(key.name, value.AsBool());
            } else if constexpr (std::is_same_v<Type, int64_t>) {
              configData.Set(key.name, value.AsLong());
            } else {
              configData.Set(key.name, value.AsString());
            }
          },
          key.defaultValue);
    } catch (const qv::RemoteConfigTypeError& error) {
      qv::log::Error("RemoteConfig: update stopped at \"", key.name, "\": ", error.what());
      // For example, a failure at "new_version" leaves that key, update_mode,
      // enable_spinner_reward and ranking_month as they were.
      break;
    }
  }
  // Receivers are called after a stopped update too, and may then see new and old values mixed.
  // The tests matter because calling an empty std::function throws.
  if (adsManagerReceiver_) adsManagerReceiver_(configData);
  if (playerDataManagerReceiver_) playerDataManagerReceiver_(configData);
}

}  // namespace quorvix
