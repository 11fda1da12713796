/*
 * Runs the remote configuration through whole start-ups against a console file and checks the
 * values it holds, whom it hands them to, and what it leaves in the preferences, the log and the
 * analytics. Settings are changed first, StartRun begins the run, a RemoteConfig is built on the
 * fixture's objects, receivers are registered, and Settle lets the start-up check and the fetch
 * play out. Tests with several runs keep each earlier configuration in its own scope, so it is
 * gone before the next StartRun, while preferences and analytics carry over.
 */
#include "online/RemoteConfig.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "OnlineFixture.h"
#include "analytics/GeneralGameEventTracker.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"

namespace quorvix {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using RemoteConfigTest = testing::OnlineFixture;

// The visit writes each default with the type it has in the key table, so a flag stays a flag and
// a number a number when compared with ToJson.
ordered_json TableDefaults() {
  ordered_json defaults = ordered_json::object();
  for (const auto& key : RemoteConfig::Keys()) {
    std::visit([&](const auto& value) { defaults[key.name] = value; }, key.defaultValue);
  }
  return defaults;
}

TEST_F(RemoteConfigTest, EveryKeyHoldsItsDefaultInTableOrderFromTheStart) {
  StartRun();
  RemoteConfig config(*online, *service);
  // Written out by hand instead of taken from Keys(), so moving a key in the table fails here. The
  // order has an effect: an update that meets a wrong type stops there and leaves the later keys
  // at their defaults.
  const std::vector<std::string> tableOrder = {
      "inter_period", "min_fps_show_inter", "enable_banner", "enable_inter", "enable_reward", "enable_open_ads",
      "force_online", "show_name", "rotate_cam_default", "enable_close_screen", "leaderboard_period",
      "auto_transit_scene", "list_enable_map1", "list_enable_map2", "list_enable_map3", "new_version",
      "update_mode", "enable_spinner_reward", "ranking_month"};
  std::vector<std::string> keys;
  for (const auto& [key, value] : config.configData.Entries()) keys.push_back(key);
  EXPECT_EQ(keys, tableOrder);
  EXPECT_EQ(config.configData.GetLong("inter_period"), 60);
  EXPECT_FALSE(config.configData.GetBool("enable_banner"));
  EXPECT_EQ(config.configData.GetString("new_version"), "1.1.8");
  EXPECT_EQ(config.configData.GetLong("ranking_month"), 202205);
  EXPECT_FALSE(config.IsFetched());
}

TEST_F(RemoteConfigTest, OfflineFirstRunKeepsTheDefaults) {
  settings.networkReachable = [] { return false; };
  StartRun();
  RemoteConfig config(*online, *service);
  std::vector<std::string> handed;
  config.SetConfigReceiver(RemoteConfig::ConfigReceiver::PlayerDataManager, [&](const ConfigData&) {
    handed.push_back("roster");
  });

  // The service being done is not enough: the result reaches the configuration during Settle, so
  // IsFetched is still false between the two.
  service->WaitForPendingWork();
  EXPECT_FALSE(config.IsFetched());
  Settle();

  // IsFetched means that the fetch has ended, not that it worked: it turns true here although no
  // values arrived and no receiver was called.
  EXPECT_TRUE(config.IsFetched());
  EXPECT_EQ(config.configData.ToJson(), TableDefaults());
  EXPECT_EQ(config.configData.GetString("list_enable_map1"), "5,6,11,9,10,12,7,13,15,16,17");
  EXPECT_EQ(config.configData.GetString("list_enable_map2"), "8,11,9,10,12,7,13,15,16,17");
  EXPECT_EQ(config.configData.GetString("list_enable_map3"), "8,11,9,10,12,7,13,14,16");
  EXPECT_TRUE(handed.empty());
  EXPECT_TRUE(Logged("Fetch encountered an error."));
  EXPECT_TRUE(Logged("Fetch failed for unknown reason"));
  // The start-up check itself needs no network: first-open time is recorded, the fetch is not.
  EXPECT_EQ(AnalyticsNames(), std::vector<std::string>{"user_first_open_time"});
  EXPECT_FALSE(PlayerPrefX::GetBool(KeyGame::IS_FIRST_OPEN_TIME, true));
  // Asked with HasKey because a failed fetch leaves the key unwritten instead of storing false.
  EXPECT_FALSE(qv::PrefsStore::Current().HasKey(KeyGame::IS_FETCH_CONFIG_SUCCESS));
}

TEST_F(RemoteConfigTest, ShippedConsoleAddsTheLateRoundScenesAndReachesTheAdsBeforeTheRoster) {
  StartRun();
  RemoteConfig config(*online, *service);
  std::vector<std::string> handed;
  // The roster registers first and the ads second, yet the ads are called first, so the order
  // follows the receiver's kind and not the order of registration.
  config.SetConfigReceiver(RemoteConfig::ConfigReceiver::PlayerDataManager, [&](const ConfigData& data) {
    handed.push_back("roster:" + data.GetString("list_enable_map2"));
  });
  config.SetConfigReceiver(RemoteConfig::ConfigReceiver::AdsManager, [&](const ConfigData& data) {
    handed.push_back("ads:" + std::to_string(data.GetLong("inter_period")));
  });
  Settle();

  ASSERT_TRUE(config.IsFetched());
  EXPECT_EQ(config.configData.GetString("list_enable_map1"), "5,6,11,9,10,12,7,13,15,16,17");
  EXPECT_EQ(config.configData.GetString("list_enable_map2"), "8,11,9,10,12,7,13,15,16,17,18,19");
  EXPECT_EQ(config.configData.GetString("list_enable_map3"), "8,11,9,10,12,7,13,14,16,18,19");
  EXPECT_EQ(handed, (std::vector<std::string>{"ads:60", "roster:8,11,9,10,12,7,13,15,16,17,18,19"}));
  EXPECT_TRUE(PlayerPrefX::GetBool(KeyGame::IS_FETCH_CONFIG_SUCCESS));
  EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"user_first_open_time", "remoteconfig_fetched"}));
  EXPECT_TRUE(Logged("Fetch completed successfully!"));
  EXPECT_TRUE(Logged("Remote data loaded and ready (last fetch time "));
}

// Besides the late round lists, the shipped values leave online-only mode off: matches play against
// the bots without a network.
TEST_F(RemoteConfigTest, ShippedConsoleDiffersFromTheDefaultsOnlyInTheLateRoundListsAndOfflinePlay) {
  std::ifstream file(testing::ShippedConsole());
  auto console = ordered_json::parse(file);
  auto defaults = TableDefaults();
  ASSERT_EQ(console.size(), defaults.size());
  // With equal sizes, finding each default key in the console also rules out extra keys. A key
  // missing from the console would read as null through operator[] and fail its comparison.
  for (const auto& [key, value] : defaults.items()) {
    if (key == "list_enable_map2" || key == "list_enable_map3") {
      EXPECT_EQ(console[key], value.get<std::string>() + ",18,19") << key;
    } else if (key == "force_online") {
      EXPECT_EQ(value, true);
      EXPECT_EQ(console[key], false);
    } else {
      EXPECT_EQ(console[key], value) << key;
    }
  }
}

// Every key changed from its default, so what the update reached is visible.
json ChangedConsole() {
  return {{"inter_period", 45}, {"min_fps_show_inter", 25}, {"enable_banner", true}, {"enable_inter", false},
          {"enable_reward", false}, {"enable_open_ads", true}, {"force_online", false}, {"show_name", true},
          {"rotate_cam_default", false}, {"enable_close_screen", false}, {"leaderboard_period", 60},
          {"auto_transit_scene", true}, {"list_enable_map1", "5,6"}, {"list_enable_map2", "8,18"},
          {"list_enable_map3", "14,19"}, {"new_version", "1.2.0"}, {"update_mode", 3},
          {"enable_spinner_reward", true}, {"ranking_month", 202406}};
}

struct WrongTypeCase {
  const char* key;
  json value;
};

// WithParamInterface adds the parameter to the online fixture; TestWithParam would bring in a
// second ::testing::Test base.
class RemoteConfigWrongType : public RemoteConfigTest, public ::testing::WithParamInterface<WrongTypeCase> {};

// Keys are applied in table order until one fails to convert. With leaderboard_period at 1.5, the
// ten keys before it take the console's values, such as 45 for inter_period, while it and the keys
// after it, such as auto_transit_scene, keep their defaults.
TEST_P(RemoteConfigWrongType, StopsTheUpdateAtThatKey) {
  json console = ChangedConsole();
  console[GetParam().key] = GetParam().value;
  settings.source = WriteConsole(console).string();
  StartRun();
  RemoteConfig config(*online, *service);
  int handed = 0;
  config.SetConfigReceiver(RemoteConfig::ConfigReceiver::PlayerDataManager, [&](const ConfigData&) { ++handed; });
  Settle();

  const json changed = ChangedConsole();
  const ordered_json defaults = TableDefaults();
  const ordered_json updated = config.configData.ToJson();
  bool reached = false;
  for (const auto& [key, value] : updated.items()) {
    reached = reached || key == GetParam().key;
    EXPECT_EQ(json(value), reached ? json(defaults[key]) : json(changed[key])) << key;
  }
  EXPECT_TRUE(Logged(std::string("update stopped at \"") + GetParam().key + "\""));
  // A stopped update is still passed on: the receiver is called once, with the partly updated
  // data.
  EXPECT_EQ(handed, 1);
}

// The cases include both ends of the table: inter_period is the first key, so nothing updates, and
// ranking_month is the last, so the others all do. Keys can serve as test names because they hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Values, RemoteConfigWrongType,
                         ::testing::Values(WrongTypeCase{"inter_period", "sixty"},
                                           WrongTypeCase{"enable_banner", "maybe"},
                                           WrongTypeCase{"show_name", 2},
                                           WrongTypeCase{"leaderboard_period", 1.5},
                                           WrongTypeCase{"update_mode", true},
                                           WrongTypeCase{"ranking_month", "2024-06"}),
                         [](const auto& info) { return std::string(info.param.key); });

// Text that spells a flag or a number is converted, so "2" becomes 2, and a number given for a
// text key becomes its digits, so 120 becomes "120".
TEST_F(RemoteConfigTest, ConsoleTextIsReadWithTheKeysTypes) {
  settings.source = WriteConsole({{"enable_reward", "false"}, {"update_mode", "2"}, {"new_version", 120}}).string();
  StartRun();
  RemoteConfig config(*online, *service);
  Settle();
  EXPECT_FALSE(config.configData.GetBool("enable_reward"));
  EXPECT_EQ(config.configData.GetLong("update_mode"), 2);
  EXPECT_EQ(config.configData.GetString("new_version"), "120");
  // Keys the console leaves out keep their defaults.
  EXPECT_EQ(config.configData.GetLong("ranking_month"), 202205);
}

TEST_F(RemoteConfigTest, FailedStartUpCheckLeavesEverythingForALaterRun) {
  std::ofstream(folder / "plain-file") << "x";
  // A directory cannot be created beneath a regular file, so the start-up check fails on its
  // storage.
  settings.dataDirectory = folder / "plain-file" / "data";
  {
    StartRun();
    RemoteConfig config(*online, *service);
    Settle();
    EXPECT_FALSE(online->IsInitSuccessful());
    EXPECT_FALSE(config.IsFetched());
    EXPECT_EQ(config.configData.ToJson(), TableDefaults());
    EXPECT_TRUE(Logged("StorageUnavailable"));
  }
  EXPECT_TRUE(AnalyticsLines().empty());
  EXPECT_TRUE(PlayerPrefX::GetBool(KeyGame::IS_FIRST_OPEN_TIME, true));

  settings.dataDirectory = folder / "data";
  StartRun();
  RemoteConfig laterRun(*online, *service);
  Settle();
  EXPECT_TRUE(laterRun.IsFetched());
  EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"user_first_open_time", "remoteconfig_fetched"}));
  EXPECT_FALSE(PlayerPrefX::GetBool(KeyGame::IS_FIRST_OPEN_TIME, true));
}

TEST_F(RemoteConfigTest, FirstOpenTimeIsRecordedOncePerInstall) {
  for (int run = 0; run < 2; ++run) {
    StartRun();
    RemoteConfig config(*online, *service);
    Settle();
  }
  EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"user_first_open_time", "remoteconfig_fetched",
                                                        "remoteconfig_fetched"}));
}

TEST_F(RemoteConfigTest, ARunWithinTheCacheExpirationUsesTheEarlierRunsValues) {
  settings.source = WriteConsole({{"ranking_month", 202406}}).string();
  {
    StartRun();
    RemoteConfig firstRun(*online, *service);
    Settle();
  }
  // With the console file gone, 202406 can come from nowhere but the values the first run stored;
  // the default would be 202205.
  std::filesystem::remove(settings.source);
  now += std::chrono::seconds(598);
  StartRun();
  RemoteConfig secondRun(*online, *service);
  Settle();
  EXPECT_EQ(secondRun.configData.GetLong("ranking_month"), 202406);
  EXPECT_TRUE(Logged("Fetch completed successfully!"));
}

TEST_F(RemoteConfigTest, EventsBeforeTheStartUpCheckSucceededAreDropped) {
  StartRun();
  RemoteConfig config(*online, *service);
  // Logged before Settle has let the start-up check succeed. The event is discarded and not
  // queued, so it does not turn up later either.
  TelvaneEventTracker::GeneralGameEventTracker::LogEvent_2("too_early");
  Settle();
  TelvaneEventTracker::GeneralGameEventTracker::LogEvent_2("in_time");
  auto names = AnalyticsNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "too_early"), 0);
  EXPECT_EQ(names.back(), "in_time");
}

}  // namespace
}  // namespace quorvix
