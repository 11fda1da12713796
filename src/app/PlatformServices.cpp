/*
 * Installs the process-wide services in order of dependence, then loads the texts and saved
 * settings that read from them. The preferences come first, because the leaderboard choice and the
 * language are stored there; the device follows, because the language, the reachability check and
 * the profile's identifier come from it. A replay swaps in its own preferences and ad setting, and
 * a headless run gets silent audio. FinishPlatformServices settles the background work and needs
 * the services to be installed.
 */
#include "app/PlatformServices.h"

#include "analytics/GeneralGameEventTracker.h"
#include "app/LeaderboardWiring.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/log/Log.h"
#include "platform/audio/SdlMixerAudioDevice.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/services/ads/LocalAdMediation.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "platform/services/clouddb/HttpCloudDatabase.h"
#include "platform/services/clouddb/SqliteCloudDatabase.h"
#include "platform/services/device/DataDirectory.h"
#include "platform/services/device/Device.h"
#include "platform/services/device/Languages.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/services/notifications/LocalNotificationService.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"
#include "profile/BindingSave.h"
#include "profile/DisplaySave.h"
#include "profile/KeyGame.h"
#include "profile/SettingSave.h"
#include "profile/ToolUtils.h"

namespace quorvix {

namespace {
// Asks the current device on every call, so the function can be handed out once and still follow a
// device installed later.
bool NetworkReachable() { return qv::Device::Current().InternetReachable(); }

// The texts of the language chosen on the command line, else in the settings, else the device's;
// one from the command line that has no table is said out loud, since the interface then stays in
// English.
void LoadTexts(const AppOptions& options, const std::filesystem::path& assets) {
  const std::string language = qv::Device::Current().Language();
  const std::string chosen = qv::PrefsStore::Current().GetString(KeyGame::LANGUAGE, "");
  // The stored choice is already a code, while the device's language has to be mapped to one. With
  // no option and "fr" stored, the code is "fr"; any --language value makes the stored choice be
  // passed over.
  const std::string code = options.language.empty() && !chosen.empty() ? chosen : qv::CodeForLanguage(language);
  qv::LocalizationTable table =
      qv::LocalizationTable::Load(assets / "locale", code.empty() ? qv::LocalizationTable::DefaultLanguage : code);
  // The loaded table may be in another language than the one asked for, so comparing the two shows
  // the fallback. An unknown language leaves the code empty, which differs from the default
  // table's language and gets the first wording.
  if (!options.language.empty() && table.Language() != code) {
    const std::string named = code.empty() ? "\"" + options.language + "\" names no language we know"
                                           : "there are no texts in " + language + " (no locale/" + code + ".json)";
    qv::log::Warning("--language ", options.language, ": ", named, "; the game shows English");
  }
  qv::log::Info("Interface texts: ", table.Language());
  qv::LocalizationTable::SetCurrent(std::move(table));
}

// The leaderboard server the game plays the monthly board on; empty: the embedded board.
constexpr const char* kLeaderboardServerKey = "LEADERBOARD_SERVER";

// The option is remembered: a server given once is used by later runs on the same preferences
// until "local" deletes the key. An empty option leaves the stored choice alone. The preferences
// store must therefore be installed before this runs.
void InstallCloudDatabase(const AppOptions& options, const qv::DataDirectory& dataDirectory) {
  qv::PrefsStore& prefs = qv::PrefsStore::Current();
  if (options.leaderboard == "local") prefs.DeleteKey(kLeaderboardServerKey);
  if (!options.leaderboard.empty() && options.leaderboard != "local") {
    prefs.SetString(kLeaderboardServerKey, options.leaderboard);
  }
  const std::string server = prefs.GetString(kLeaderboardServerKey, "");
  if (!server.empty()) {
    qv::log::Info("Leaderboard: on the server ", server);
    qv::CloudDatabase::SetCurrent(std::make_unique<qv::HttpCloudDatabase>(server));
  } else {
    qv::CloudDatabase::SetCurrent(
        std::make_unique<qv::SqliteCloudDatabase>(dataDirectory.File(qv::SqliteCloudDatabase::kFileName)));
  }
  // The offline rivals are wired only when no server is set, so this has to use the same answer as
  // the database choice above.
  ConnectLeaderboardToMatchFlow(server.empty());
}
}  // namespace

// Returns false with the reason in error when the block below throws; services set before the
// throw stay current.
bool InstallPlatformServices(const AppOptions& options, const std::filesystem::path& assets, std::string& error,
                             const ReplayServices* replay) {
  try {
    qv::DataDirectory dataDirectory = qv::DataDirectory::Locate(options.dataDir);
    dataDirectory.File(qv::SqlitePrefsStore::kFileName);  // creates the folder, or says why not
    // A replay starts from the preferences it carries, not from those in the data folder.
    if (replay) {
      qv::PrefsStore::SetCurrent(std::make_unique<qv::MemoryPrefsStore>(replay->prefs));
    } else {
      qv::PrefsStore::SetCurrent(std::make_unique<qv::SqlitePrefsStore>(dataDirectory));
    }

    qv::DeviceSettings deviceSettings;
    deviceSettings.language = options.language;
    deviceSettings.offline = options.offline;
    // Headless runs do not open web pages.
    deviceSettings.openUrls = !options.headless;
    qv::Device::SetCurrent(std::make_unique<qv::Device>(dataDirectory, deviceSettings));

    qv::RemoteConfigSettings remoteSettings;
    // Without an option, the settings come from the file among the assets.
    remoteSettings.source = options.remoteConfig.empty() ? (assets / "remote" / "console.json").string()
                                                         : options.remoteConfig;
    remoteSettings.dataDirectory = dataDirectory.Root();
    remoteSettings.networkReachable = NetworkReachable;
    qv::RemoteConfigService::SetCurrent(std::make_unique<qv::RemoteConfigService>(remoteSettings));
    qv::AnalyticsService::SetCurrent(
        std::make_unique<qv::AnalyticsService>(dataDirectory.File(qv::AnalyticsService::kFileName)));
    qv::NotificationService::SetCurrent(
        std::make_unique<qv::LocalNotificationService>(dataDirectory.File(qv::LocalNotificationService::kFileName)));
    // Inside the try block because the embedded database also takes its file from the data
    // directory.
    InstallCloudDatabase(options, dataDirectory);
  } catch (const std::exception& failure) {
    error = std::string("cannot use the data directory: ") + failure.what();
    return false;
  }

  LoadTexts(options, assets);
  ToolUtils::SetReachabilityCheck(NetworkReachable);
  TelvaneEventTracker::GeneralGameEventTracker::SetInternetAvailability(NetworkReachable);
  // Needs the device for its identifier, and comes before Load so that the settings exist when
  // they are read.
  SettingSave::Create(qv::Device::Current().UniqueIdentifier());
  SettingSave::Load();
  BindingSave::Load();
  DisplaySave::Load();

  qv::LocalAdSettings ads;
  qv::ParseAdOutcome(options.ads, ads.outcome);
  // A replay uses the value it carries, whether or not this run is headless.
  ads.autoClose = replay ? replay->adsAutoClose : options.headless;  // nobody is there to close the stand-in video
  qv::AdMediation::SetCurrent(std::make_unique<qv::LocalAdMediation>(ads));

  // A headless run needs no sound hardware this way.
  if (options.headless) {
    qv::AudioDevice::SetCurrent(std::make_unique<qv::NullAudioDevice>());
  } else {
    qv::AudioDevice::SetCurrent(std::make_unique<qv::SdlMixerAudioDevice>());
  }
  return true;
}

// Remote config work is dropped, but database work is waited for, so this call can block until
// pending requests are done.
void FinishPlatformServices() {
  qv::RemoteConfigService::Current().CancelPendingWork();
  qv::CloudDatabase::Current().WaitForPendingWork();
}

}  // namespace quorvix
