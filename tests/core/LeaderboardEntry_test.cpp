/*
 * Checks what happens to the player's season data when the lobby starts. LobbyStarts puts one
 * month in the preferences and another on the roster, then adds the entry component and runs a
 * frame; the tests read the outcome from the preferences, the roster and the leaderboard
 * controller.
 */
#include "core/LeaderboardEntry.h"

#include <gtest/gtest.h>

#include "MatchFlowFixture.h"
#include "online/LeaderboardController.h"
#include "platform/prefs/PrefsStore.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"

namespace quorvix {
namespace {

class LeaderboardEntryTest : public testing::MatchFlowFixture {
 protected:
  LeaderboardEntryTest() {
    leaderboard = &world.CreateObject("LeaderboardController").AddComponent<LeaderboardController>();
    roster->PlayerData.SetTrophy(75);
  }

  // The lobby starts with the stored and the remote month.
  void LobbyStarts(int64_t storedMonth, int64_t remoteMonth) {
    // Both months must be in place before the component is added and its first frame runs.
    PlayerPrefX::SetLong(KeyGame::CURRENT_MONTH_RANK, storedMonth);
    roster->rankingMonth = remoteMonth;
    world.CreateObject("Lobby").AddComponent<LeaderboardEntry>();
    Frames(1);
  }

  LeaderboardController* leaderboard = nullptr;
};

// Months are numbers made of year and month, so 202301 is greater than 202212 across the new year.
// The flag is read with true as its fallback, so false proves that it was written.
TEST_F(LeaderboardEntryTest, AJanuaryAfterADecemberOpensANewSeason) {
  LobbyStarts(202212, 202301);
  EXPECT_EQ(PlayerPrefX::GetLong(KeyGame::CURRENT_MONTH_RANK), 202301);
  EXPECT_EQ(roster->PlayerData.Trophy, 0);
  EXPECT_FALSE(PlayerPrefX::GetBool(KeyGame::OPENED_NEW_SEASON_RANKING, true));
  EXPECT_EQ(leaderboard->RootUserScoreDataPathkey, "202301");
}

TEST_F(LeaderboardEntryTest, AnOlderRemoteMonthChangesNothing) {
  LobbyStarts(202301, 202212);
  EXPECT_EQ(PlayerPrefX::GetLong(KeyGame::CURRENT_MONTH_RANK), 202301);
  EXPECT_EQ(roster->PlayerData.Trophy, 75);
  EXPECT_TRUE(PlayerPrefX::GetBool(KeyGame::OPENED_NEW_SEASON_RANKING, true));
}

// A missing key means the cloud has not been read, and it must stay missing. A stored false means
// it was read without finding the player, and only then does the start set it to true.
TEST_F(LeaderboardEntryTest, ThePlayerIsRegisteredOnlyOnceTheCloudHasBeenRead) {
  LobbyStarts(202205, 202205);
  EXPECT_FALSE(qv::PrefsStore::Current().HasKey(LeaderboardController::IsFoundUserInRemoteKey));

  PlayerPrefX::SetBool(LeaderboardController::IsFoundUserInRemoteKey, false);
  LobbyStarts(202205, 202205);
  EXPECT_TRUE(PlayerPrefX::GetBool(LeaderboardController::IsFoundUserInRemoteKey));
}

}  // namespace
}  // namespace quorvix
