/*
 * Loads the lobby and checks the leaderboard's notification dot against the stored flag that says
 * whether the new season's board was opened. Opening the board through the menu must both hide the
 * dot and store the flag.
 */
#include <gtest/gtest.h>

#include "LobbyScene.h"
#include "platform/engine/GameObject.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "ui/lobby/BadgeManager.h"
#include "ui/lobby/MenuUI.h"

namespace quorvix::testing {
namespace {

using LobbyBadges = LobbyScene;

TEST_F(LobbyBadges, TheLeaderboardDotShowsUntilTheNewSeasonsBoardIsOpened) {
  // Stored before the lobby loads, so the dot's first state already comes from it.
  PlayerPrefX::SetBool(KeyGame::OPENED_NEW_SEASON_RANKING, false);
  LoadLobby();
  BadgeManager& badges = Find<BadgeManager>();
  EXPECT_TRUE(badges.badgeLeaderboard->activeSelf());
  EXPECT_FALSE(badges.badgeInventory->activeSelf()) << "the wardrobe's dot stays hidden";
  Find<MenuUI>().OpenLeaderboard();
  EXPECT_FALSE(badges.badgeLeaderboard->activeSelf());
  EXPECT_TRUE(KeyGame::ReadBool(KeyGame::OPENED_NEW_SEASON_RANKING));
}

TEST_F(LobbyBadges, AnOpenedBoardShowsNoDot) {
  LoadLobby();
  EXPECT_FALSE(Find<BadgeManager>().badgeLeaderboard->activeSelf());
}

}  // namespace
}  // namespace quorvix::testing
