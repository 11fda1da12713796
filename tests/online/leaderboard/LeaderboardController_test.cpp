/*
 * Exercises the leaderboard controller against an in-memory database, with a clock the tests move,
 * and checks its lists, events, preferences and stored records. Put queues records, Start creates
 * a controller and plays out its start-up, and after a refresh or a write Settle runs the frames
 * in which answers arrive. The counters and the merged list gather over the whole test, also
 * across a second Start, which acts as a later run on the same preferences and database.
 */
#include "online/LeaderboardController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/OnlineServicesManager.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/services/clouddb/SqliteCloudDatabase.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "profile/ToolUtils.h"

namespace quorvix {
namespace {

constexpr const char* kMe = "me";

class LeaderboardControllerTest : public ::testing::Test {
 protected:
  // Preferences and database are in place before the services start, and the match flow is
  // connected before a controller exists. The flow fixes the refresh period at 30 seconds and
  // records each requested merge instead of carrying it out.
  LeaderboardControllerTest() {
    qv::PrefsStore::SetCurrent(std::make_unique<qv::MemoryPrefsStore>());
    qv::PrefsStore::Current().SetString(KeyGame::USER_ID, kMe);
    qv::CloudDatabase::SetCurrent(std::make_unique<qv::SqliteCloudDatabase>(qv::SqliteCloudDatabase::kInMemory));
    ToolUtils::SetClock([this] { return now; });
    OnlineServicesManager::GetInstance().CheckAndFixDependenciesAsync({});
    Settle();
    LeaderboardController::MatchFlow flow;
    flow.leaderboardPeriod = [] { return int64_t{30}; };
    flow.syncDataLeaderboardWithLocal = [this](const UserScore& score, LeaderboardSync&) { merged.push_back(score); };
    LeaderboardController::ConnectMatchFlow(std::move(flow));
  }

  // The flow is disconnected first because its callback points at this fixture. The database is
  // removed after the controller is destroyed, a frame has run and pending work has finished, so
  // no answer is left to arrive late.
  ~LeaderboardControllerTest() override {
    LeaderboardController::ConnectMatchFlow({});
    if (leaderboard) world.Destroy(leaderboard->gameObject());
    world.Step(kFrame);
    qv::CloudDatabase::Current().WaitForPendingWork();
    qv::CloudDatabase::SetCurrent(nullptr);
    ToolUtils::SetClock({});
  }

  // Subscribes before Settle, so announcements made during start-up are counted too.
  LeaderboardController& Start() {
    if (leaderboard) world.Destroy(leaderboard->gameObject());
    world.Step(kFrame);
    leaderboard = &world.CreateObject("Leaderboard").AddComponent<LeaderboardController>();
    leaderboard->eventListTopUserByLevelUpdated.Subscribe([this](const ListUserScoreArgs&) { ++levelLists; });
    leaderboard->eventListTopUserByTrophyUpdated.Subscribe([this](const ListUserScoreArgs&) { ++trophyLists; });
    leaderboard->eventLocalUserScoreUpdated.Subscribe([this](const UserScoreArgs&) { ++ownRecords; });
    Settle();
    return *leaderboard;
  }

  // An answer can lead to another request, so one round is not enough: each of the six waits for
  // the background work and then runs a frame.
  void Settle() {
    for (int frame = 0; frame < 6; ++frame) {
      qv::RemoteConfigService::Current().WaitForPendingWork();
      qv::CloudDatabase::Current().WaitForPendingWork();
      world.Step(kFrame);
    }
  }

  static void Put(const std::string& season, const UserScore& score) {
    qv::CloudDatabase::Current().SetValue({season, score.UserID}, score.ToDictionary(), [](bool) {});
  }

  // The constructor stamps the record from the clock; overwriting that lets a test decide which of
  // two tied records is older.
  static UserScore Score(const std::string& id, int32_t trophy, double level, int64_t timestamp) {
    UserScore score(id, "name " + id, trophy, level, 100);
    score.Timestamp = timestamp;
    return score;
  }

  // The wait has to come before the return, because the callback writes into a local variable. The
  // result is empty when the record lacks a required field.
  static std::optional<UserScore> Stored(const std::string& id) {
    std::optional<UserScore> stored;
    qv::CloudDatabase::Current().Read({"202205", id}, {}, [&stored](qv::CloudReadResult read) {
      stored = UserScore::CreateUserScoreFromRecord(&read.snapshot);
    });
    qv::CloudDatabase::Current().WaitForPendingWork();
    return stored;
  }

  static constexpr float kFrame = 1.f / 60;
  qv::World world;
  std::chrono::system_clock::time_point now{std::chrono::seconds(1'700'000'000)};
  LeaderboardController* leaderboard = nullptr;
  std::vector<UserScore> merged;
  int levelLists = 0;
  int trophyLists = 0;
  int ownRecords = 0;
};

TEST_F(LeaderboardControllerTest, AFirstRunWithNoCloudRecordIsSynchronisedWithoutAMerge) {
  LeaderboardController& board = Start();
  EXPECT_TRUE(board.isCloudInitialized);
  EXPECT_EQ(board.RootUserScoreDataPathkey, "202205");
  EXPECT_TRUE(board.IsSyncedDataWithRemote);
  EXPECT_TRUE(PlayerPrefX::GetBool(LeaderboardController::IsSyncedDataWithRemoteKey));
  // The key has to exist and hold false: having looked and found nothing is kept apart from not
  // having looked.
  EXPECT_TRUE(qv::PrefsStore::Current().HasKey(LeaderboardController::IsFoundUserInRemoteKey));
  EXPECT_FALSE(PlayerPrefX::GetBool(LeaderboardController::IsFoundUserInRemoteKey));
  EXPECT_FALSE(board.localUserScore);
  EXPECT_TRUE(merged.empty());
  EXPECT_EQ(board.GetLocalUserRank(false), -1);
}

TEST_F(LeaderboardControllerTest, AnExistingCloudRecordIsAnnouncedAndMergedOncePerInstall) {
  Put("202205", Score(kMe, 120, 4.5, 10));
  Start();
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].Trophy, 120);
  EXPECT_EQ(ownRecords, 1);
  EXPECT_TRUE(PlayerPrefX::GetBool(LeaderboardController::IsFoundUserInRemoteKey));
  EXPECT_TRUE(PlayerPrefX::GetBool(LeaderboardController::IsSyncedDataWithRemoteKey));

  LeaderboardController& again = Start();
  again.RefreshUserScore();
  Settle();
  EXPECT_EQ(merged.size(), 1u);
  EXPECT_EQ(ownRecords, 2);  // found again in the lists (one announcement per frame), merged no more
}

TEST_F(LeaderboardControllerTest, TopListsAreBestFirstWithTiesToTheOlderRecordAndUnparsableTrophiesLast) {
  // A hundred rivals with more trophies than the player but lower levels; pairs share a trophy count.
  for (int i = 0; i < 100; ++i) Put("202205", Score("r" + std::to_string(i), 10 + i / 2, 1.0 + i / 100.0, 1000 - i));
  // Rival levels run from 1.00 to 1.99, so 5.0 puts the player first by level while 0 trophies put
  // them behind every rival.
  Put("202205", Score(kMe, 0, 5.0, 1));
  qv::CloudDatabase::Current().SetValue({"202205", "garbled"},
                                        {{"userid", std::string("garbled")}, {"trophy", std::string("lots")},
                                         {"level", 1.0}, {"coin", int32_t{0}}, {"timestamp", int64_t{5}}},
                                        [](bool) {});
  LeaderboardController& board = Start();
  board.RefreshUserScore();
  Settle();

  const auto& trophies = board.listTopUserScoreByTrophy;
  // There are 102 records for 100 places, and "garbled" gets one although its parsed trophy is the
  // lowest possible. The hundred are thus picked by the stored value and sorted by the parsed one,
  // which puts it last and leaves the player out.
  ASSERT_EQ(trophies.size(), 100u);
  EXPECT_EQ(trophies[0].Trophy, 59);
  EXPECT_EQ(trophies[0].UserID, "r99");  // r98 and r99 tie at 59; r99 was stamped earlier
  EXPECT_EQ(trophies[1].UserID, "r98");
  EXPECT_EQ(trophies.back().UserID, "garbled");
  EXPECT_EQ(trophies.back().Trophy, std::numeric_limits<int32_t>::min());

  ASSERT_TRUE(board.localUserScore);
  // False asks for the trophy rank, where being outside the list gives -1; true asks for the level
  // rank, counted from 1.
  EXPECT_EQ(board.GetLocalUserRank(false), -1);
  EXPECT_EQ(board.GetLocalUserRank(true), 1);
  EXPECT_EQ(levelLists, 1);
  EXPECT_EQ(trophyLists, 1);
}

TEST_F(LeaderboardControllerTest, FetchesOnTheFirstOpeningOfAProcessThenOncePerPeriod) {
  Put("202205", Score("r1", 5, 2, 1));
  // A fetch time of this very moment would hold back a refresh by the period alone; the first one
  // goes ahead regardless.
  PlayerPrefX::SetLong(LeaderboardController::LAST_TIME_FETCH_LEADERBOARD_KEY, ToolUtils::GetCurrentUnixTimestampSeconds());
  LeaderboardController& board = Start();
  EXPECT_TRUE(LeaderboardController::isFirstTimeFetchLeaderboard);
  board.RefreshUserScore();
  Settle();
  EXPECT_EQ(levelLists, 1);
  EXPECT_FALSE(LeaderboardController::isFirstTimeFetchLeaderboard);

  // Exactly 30 seconds is still within the period; 31 is past it.
  now += std::chrono::seconds(30);
  board.RefreshUserScore();
  Settle();
  EXPECT_EQ(levelLists, 1);

  now += std::chrono::seconds(1);
  board.RefreshUserScore();
  Settle();
  EXPECT_EQ(levelLists, 2);
  EXPECT_EQ(trophyLists, 2);
}

TEST_F(LeaderboardControllerTest, AnEmptySeasonAnnouncesNothingAndKeepsTheListsHeld) {
  Put("202205", Score("r1", 5, 2, 1));
  LeaderboardController& board = Start();
  board.RefreshUserScore();
  Settle();
  ASSERT_EQ(board.listTopUserScoreByTrophy.size(), 1u);

  PlayerPrefX::SetLong(KeyGame::CURRENT_MONTH_RANK, 202206);
  board.UpdateDatabaseReference();
  EXPECT_EQ(board.RootUserScoreDataPathkey, "202206");
  // The 31 seconds let the refresh go through, so it is the empty answer for 202206 and not the
  // period that leaves the list and the count as they were.
  now += std::chrono::seconds(31);
  board.RefreshUserScore();
  Settle();
  EXPECT_EQ(trophyLists, 1);
  EXPECT_EQ(board.listTopUserScoreByTrophy.size(), 1u);
}

TEST_F(LeaderboardControllerTest, AWholeWriteKeepsTheHigherLevelAndASingleUpdateLeavesTheRestAlone) {
  Put("202205", Score(kMe, 10, 5.5, 7));
  LeaderboardController& board = Start();
  ASSERT_TRUE(board.localUserScore);

  board.AddUserScore(UserScore(kMe, "Me", 30, 3.0, 50));
  Settle();
  EXPECT_DOUBLE_EQ(Stored(kMe)->Level, 5.5);
  EXPECT_EQ(Stored(kMe)->Trophy, 30);

  board.AddUserScore(UserScore(kMe, "Me", 30, 8.25, 50));
  Settle();
  EXPECT_DOUBLE_EQ(Stored(kMe)->Level, 8.25);
  EXPECT_DOUBLE_EQ(board.localUserScore->Level, 8.25);

  const int64_t stamp = Stored(kMe)->Timestamp;
  // An hour passes so that a fresh stamp would differ by 3,600 seconds; the unchanged one shows
  // that these updates do not rewrite the whole record.
  now += std::chrono::hours(1);
  board.UpdateTrophyAsync(44);
  board.UpdateUserNameAsync("Renamed");
  Settle();
  EXPECT_EQ(Stored(kMe)->Trophy, 44);
  EXPECT_EQ(Stored(kMe)->Username, "Renamed");
  EXPECT_EQ(Stored(kMe)->Timestamp, stamp);
  EXPECT_DOUBLE_EQ(Stored(kMe)->Level, 8.25);
}

}  // namespace
}  // namespace quorvix
