/*
 * Checks the result screen, which books its rewards as it starts: the rank in the player's roster
 * entry decides gold, experience and trophies, which go to the CoinManager and to the profile held
 * by the roster. CreateScreen therefore has to write the rank and connect the button and panel
 * before it activates the screen. Running the world further brings the later effects, the level-up
 * panel and the doubled reward.
 */
#include "core/EndSceneScript.h"

#include <gtest/gtest.h>

#include "MatchFlowFixture.h"
#include "ads/AdsFixture.h"
#include "platform/ui/Button.h"
#include "profile/CoinManager.h"
#include "profile/KeyGame.h"

namespace quorvix::testing {
namespace {

class EndSceneScriptTest : public AdsFixture {
 protected:
  EndSceneScriptTest() {
    qv::Random::InitState(9);
    roster = &world.CreateObject("PlayerDataManager").AddComponent<TestRoster>();
    for (int32_t i = 0; i < PlayerDataManager::kRosterSize; ++i) {
      roster->DinoList.emplace_back(nullptr, true, i, "Bot" + std::to_string(i));
      roster->DinoList.back().Rank = i + 1;
    }
    roster->DinoList[PlayerDataManager::kPlayerIndex].SetPlayer();
    coins = &world.CreateObject("CoinManager").AddComponent<CoinManager>();
    CreateAds();
  }

  EndSceneScript& CreateScreen(int32_t rank) {
    roster->DinoList[PlayerDataManager::kPlayerIndex].Rank = rank;
    qv::GameObject& object = world.CreateObject("EndSceneScript");
    // The object stays inactive while its fields are filled, so the screen does not start with
    // null references. The frame run after activation lets it start.
    object.SetActive(false);
    EndSceneScript& screen = object.AddComponent<EndSceneScript>();
    screen.btnTwiceReward = &world.CreateObject("Twice").AddComponent<qv::Button>();
    screen.LevelUpPan = &world.CreateObject("LevelUp");
    screen.LevelUpPan->SetActive(false);
    object.SetActive(true);
    Run(kFrame);
    return screen;
  }

  PlayerDataManager* roster = nullptr;
  CoinManager* coins = nullptr;
};

struct RewardCase {
  int32_t rank;
  int32_t trophiesBefore;
  int32_t gold;
  int32_t exp;
  int32_t trophyChange;
};

TEST_F(EndSceneScriptTest, RewardsAreBookedWhenTheScreenStarts) {
  const RewardCase cases[] = {{1, 0, 300, 200, 20}, {12, 1500, 34, 50, 9}, {45, 2500, 10, 10, -26}};
  for (const RewardCase& c : cases) {
    // The screen adds to both the profile and the coins, so each case starts from a clean state;
    // otherwise the second would find 334 coins instead of 34.
    roster->PlayerData = PlayerData{};
    roster->PlayerData.Trophy = c.trophiesBefore;
    coins->SetCoin(0);
    EndSceneScript& screen = CreateScreen(c.rank);
    EXPECT_EQ(screen.goldEarn, c.gold) << "rank " << c.rank;
    EXPECT_EQ(coins->TotalCoin(), c.gold) << "rank " << c.rank;
    EXPECT_EQ(screen.trophy, c.trophyChange) << "rank " << c.rank;
    EXPECT_EQ(roster->PlayerData.Trophy, c.trophiesBefore + c.trophyChange) << "rank " << c.rank;
    EXPECT_EQ(screen.isWin, c.rank < 4);
    screen.gameObject().SetActive(false);
  }
}

TEST_F(EndSceneScriptTest, LevelOneWithNinetyExperienceWinningReachesLevelTwoAndThePanelPays) {
  // The 200 experience of a win on top of 90 lifts the level to 2 and leaves Exp at 0. The level's
  // own reward is paid only later, with the panel: 100 gold on top of 300, and 10 experience.
  roster->PlayerData.Exp = 90;
  coins->SetCoin(0);
  EndSceneScript& screen = CreateScreen(1);
  EXPECT_EQ(roster->PlayerData.Level, 2);
  EXPECT_EQ(roster->PlayerData.Exp, 0);
  EXPECT_TRUE(screen.isLevelUp);
  Run(6);
  EXPECT_TRUE(screen.LevelUpPan->activeSelf());
  EXPECT_FALSE(screen.isLevelUp);
  EXPECT_EQ(coins->TotalCoin(), 300 + 100);
  EXPECT_EQ(roster->PlayerData.Exp, 10);
}

TEST_F(EndSceneScriptTest, TheDoubleRewardPaysOnce) {
  coins->SetCoin(0);
  EndSceneScript& screen = CreateScreen(30);  // 15 gold, 20 experience: no level gained
  // Two clicks come before any time has passed and a third five seconds later. Together they may
  // add the 15 gold and 20 experience only once more.
  screen.OnClickTwiceReward();
  screen.OnClickTwiceReward();
  Run(5);
  screen.OnClickTwiceReward();
  Run(5);
  EXPECT_EQ(coins->TotalCoin(), 15 * 2);
  EXPECT_EQ(roster->PlayerData.Exp, 20 * 2);
  EXPECT_EQ(screen.goldEarn, 30);
  EXPECT_FALSE(screen.btnTwiceReward->interactable);
}

TEST_F(EndSceneScriptTest, RatingCountGoesUpOnEveryResultScreen) {
  for (int32_t n = 0; n < 6; ++n) {
    EndSceneScript& screen = CreateScreen(20);
    EXPECT_EQ(qv::PrefsStore::Current().GetInt(KeyGame::COUNT_GAME_PLAY), n + 1);
    screen.gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace quorvix::testing
