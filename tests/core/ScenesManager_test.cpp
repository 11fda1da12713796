/*
 * Checks how the next round's map is chosen, how played maps are remembered, and how requests move
 * the game between scenes. Map tests fill the roster's round lists and the preference store, make
 * a draw, then read the static sceneToLoad together with playedMap. Flow tests issue load requests
 * and advance game time before asking which scene is active. The manager reads its stored history
 * when it is created, so a test that relies on stored history has to write it before the first
 * Scenes() call.
 */
#include "core/ScenesManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "MatchFlowFixture.h"
#include "platform/prefs/PrefsStore.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"

namespace quorvix {
namespace {

class ScenesManagerTest : public testing::MatchFlowFixture {
 protected:
  // Created on first use, so a test can prepare preferences and roster beforehand; the new
  // component gets one frame before anyone uses it. Later calls return the live instance with
  // whatever state earlier steps left in it.
  ScenesManager& Scenes() {
    if (!ScenesManager::Instance()) {
      world.CreateObject("ScenesManager").AddComponent<ScenesManager>();
      Frames(1);
    }
    return *ScenesManager::Instance();
  }

  qv::PrefsStore& prefs() { return qv::PrefsStore::Current(); }
};

TEST_F(ScenesManagerTest, NewPlayerMeetsRoundOneMapsInListOrderThenRandom) {
  roster->listSceneRound1 = {5, 6, 11, 9};
  roster->listSceneRound2 = {12, 13, 15, 16};
  roster->listSceneRound3 = {12, 13, 14};
  ScenesManager& scenes = Scenes();
  std::vector<int32_t> firstMatches;
  // With an empty history a draw takes the first entry not yet recorded, so four draws walk the
  // list as 5, 6, 11, 9 with no chance involved.
  for (int match = 0; match < 4; ++match) {
    scenes.RandomMapRound1();
    firstMatches.push_back(ScenesManager::sceneToLoad);
  }
  EXPECT_EQ(firstMatches, (std::vector<int32_t>{5, 6, 11, 9}));
  EXPECT_EQ(scenes.playedMap, "5,6,11,9,");
  EXPECT_EQ(prefs().GetString(KeyGame::PLAYED_MAP), "5,6,11,9,");
  EXPECT_EQ(prefs().GetInt(KeyGame::PLAYED_MAP_ROUND_1), 9);

  // Every round-1 map is known: random among the entries, never the recent choice, history kept.
  for (int match = 0; match < 20; ++match) {
    // Has to be read before the draw, because the draw stores its own choice under the same key.
    int32_t recent = prefs().GetInt(KeyGame::PLAYED_MAP_ROUND_1);
    scenes.RandomMapRound1();
    EXPECT_NE(ScenesManager::sceneToLoad, recent);
    EXPECT_TRUE(ScenesManager::sceneToLoad == 5 || ScenesManager::sceneToLoad == 6 ||
                ScenesManager::sceneToLoad == 11 || ScenesManager::sceneToLoad == 9);
  }
  EXPECT_EQ(scenes.playedMap, "5,6,11,9,");
}

TEST_F(ScenesManagerTest, MapChoiceTable) {
  struct Row {
    const char* history;
    std::vector<int32_t> list;
    int32_t recent1, recent2, recent3;
    std::vector<int32_t> allowed;
    const char* historyAfter;
  };
  // In the fifth row four entries minus the recent 12, 13 and 15 leave 16 alone. The sixth also
  // has four entries, 13 twice, but no entry that is not recent, so each of its maps is
  // acceptable.
  const Row rows[] = {
      // first-time rule: the first entry not yet played, in list order
      {"", {12, 13, 15}, 0, 0, 0, {12}, "12,"},
      {"12,", {12, 13, 15}, 0, 0, 0, {13}, "12,13,"},
      {"5,12,", {12, 13, 15, 16}, 0, 0, 0, {13}, "5,12,13,"},
      // all played, three or fewer entries: the random first probe, recent or not
      {"12,13,15,", {12, 13, 15}, 12, 13, 15, {12, 13, 15}, "12,13,15,"},
      // all played, more than three: every recent map is skipped
      {"12,13,15,16,", {12, 13, 15, 16}, 12, 13, 15, {16}, "12,13,15,16,"},
      // all played and every entry recent: the first probe is taken
      {"12,13,16,", {12, 13, 16, 13}, 12, 13, 16, {12, 13, 16}, "12,13,16,"},
  };
  for (const Row& row : rows) {
    roster->listSceneRound1 = {12, 13, 15, 16};
    roster->listSceneRound2 = {};
    roster->listSceneRound3 = {};
    prefs().SetString(KeyGame::PLAYED_MAP, row.history);
    prefs().SetInt(KeyGame::PLAYED_MAP_ROUND_1, row.recent1);
    prefs().SetInt(KeyGame::PLAYED_MAP_ROUND_2, row.recent2);
    prefs().SetInt(KeyGame::PLAYED_MAP_ROUND_3, row.recent3);
    ScenesManager& scenes = Scenes();
    // The first row creates the manager; later rows reuse it, so writing the preference is not
    // enough and the field needs the row's history too.
    scenes.playedMap = row.history;
    for (int draw = 0; draw < 12; ++draw) {
      // A first-time draw appends to the history. Without this reset the "" row would choose 12,
      // then 13, then 15 instead of 12 every time.
      scenes.playedMap = row.history;
      scenes.RandomMapInList(row.list);
      EXPECT_NE(std::find(row.allowed.begin(), row.allowed.end(), ScenesManager::sceneToLoad), row.allowed.end())
          << "history \"" << row.history << "\" chose " << ScenesManager::sceneToLoad;
      EXPECT_EQ(scenes.playedMap, row.historyAfter);
    }
  }
}

// All three round-2 maps are both played and recent. A list this short ignores recency, so each of
// them must still be able to come up.
TEST_F(ScenesManagerTest, ShortListOfRecentMapsTakesTheRandomFirstProbe) {
  roster->listSceneRound1 = {5};
  roster->listSceneRound2 = {12, 13, 15};
  roster->listSceneRound3 = {};
  prefs().SetString(KeyGame::PLAYED_MAP, "5,12,13,15,");
  prefs().SetInt(KeyGame::PLAYED_MAP_ROUND_1, 12);
  prefs().SetInt(KeyGame::PLAYED_MAP_ROUND_2, 13);
  prefs().SetInt(KeyGame::PLAYED_MAP_ROUND_3, 15);
  ScenesManager& scenes = Scenes();
  // Counters for scene numbers 0 to 15; a larger number makes at() throw instead of writing past
  // the end.
  std::vector<int> seen(16, 0);
  for (int draw = 0; draw < 60; ++draw) {
    scenes.RandomMapRound2();
    ++seen.at(ScenesManager::sceneToLoad);
  }
  // With even draws, the chance that 60 of them miss a given map is (2/3)^60, far below one in a
  // billion.
  EXPECT_GT(seen[12], 0);
  EXPECT_GT(seen[13], 0);
  EXPECT_GT(seen[15], 0);
  // A sum of 60 shows that no draw landed outside the list.
  EXPECT_EQ(seen[12] + seen[13] + seen[15], 60);
}

TEST_F(ScenesManagerTest, OldHistoryOfSingleDigitsIsReadAsEntries) {
  // Text without a comma is taken one digit per map, so "567" means maps 5, 6 and 7. It has to be
  // stored before Scenes() creates the manager.
  prefs().SetString(KeyGame::PLAYED_MAP, "567");
  roster->listSceneRound1 = {5, 6, 7, 9};
  roster->listSceneRound2 = {};
  roster->listSceneRound3 = {};
  ScenesManager& scenes = Scenes();
  EXPECT_EQ(scenes.playedMap, "5,6,7,");
  EXPECT_EQ(ScenesManager::ParsePlayedMap(scenes.playedMap), (std::vector<int32_t>{5, 6, 7}));
  // Stored as read until the next append.
  EXPECT_EQ(prefs().GetString(KeyGame::PLAYED_MAP), "567");
  // 9 is the one list entry missing from 5, 6, 7, so the result is fixed. The append also rewrites
  // the stored text in comma form.
  scenes.RandomMapRound1();
  EXPECT_EQ(ScenesManager::sceneToLoad, 9);
  EXPECT_EQ(prefs().GetString(KeyGame::PLAYED_MAP), "5,6,7,9,");
}

TEST_F(ScenesManagerTest, HistoryParsing) {
  EXPECT_TRUE(ScenesManager::ParsePlayedMap("").empty());
  // Empty pieces and pieces that are not numbers are dropped, and the last entry counts with or
  // without a closing comma.
  EXPECT_EQ(ScenesManager::ParsePlayedMap("5,,11,"), (std::vector<int32_t>{5, 11}));
  EXPECT_EQ(ScenesManager::ParsePlayedMap("5,x,11"), (std::vector<int32_t>{5, 11}));
  EXPECT_EQ(ScenesManager::ReadPlayedMap("12,13,"), "12,13,");
  EXPECT_EQ(ScenesManager::ReadPlayedMap(""), "");
}

TEST_F(ScenesManagerTest, EmptyRoundListKeepsThePreviousChoice) {
  roster->listSceneRound1 = {};
  ScenesManager& scenes = Scenes();
  // sceneToLoad is static and may hold a value from an earlier test, so it gets a known one first.
  ScenesManager::sceneToLoad = 6;
  scenes.RandomMapInList({});
  EXPECT_EQ(ScenesManager::sceneToLoad, 6);
}

TEST_F(ScenesManagerTest, FirstPhaseLoadsMatchmakingAndChoosesRoundOne) {
  roster->listSceneRound1 = {7, 9};
  ScenesManager& scenes = Scenes();
  // Stale values on purpose: round 3 and a set test flag make the reset to round 1 and false
  // visible.
  scenes.currentRound = 3;
  scenes.test = true;
  scenes.Load1stPhase();
  Frames(1);
  EXPECT_EQ(ActiveScene(), "LoadingScreen");
  EXPECT_EQ(scenes.currentRound, 1);
  EXPECT_FALSE(scenes.test);
  EXPECT_EQ(ScenesManager::sceneToLoad, 7);
}

TEST_F(ScenesManagerTest, TransitRequestsInOneRoundLoadTheSummaryOnceAfterTheFirstDelay) {
  ScenesManager& scenes = Scenes();
  int summaryLoads = 0;
  // Counts how often scene 3, the KnockOut summary, is built; the active scene's name alone would
  // not reveal a second load.
  buildScene = [&summaryLoads](int index, qv::World&) {
    if (index == 3) ++summaryLoads;
  };
  // The first request sets the 3-second delay. The two that follow must neither shorten it nor add
  // loads of their own.
  scenes.LoadTransitScreenWait(3);
  scenes.LoadTransitScreen();
  scenes.LoadEnding(0);
  // 2.9 s falls just short of the delay and the next 0.3 s crosses it; the 5 s at the end would
  // expose a late second load.
  Seconds(2.9);
  EXPECT_EQ(summaryLoads, 0);
  Seconds(0.3);
  Frames(2);
  EXPECT_EQ(summaryLoads, 1);
  EXPECT_EQ(ActiveScene(), "KnockOut");
  EXPECT_FALSE(scenes.test);
  Seconds(5);
  EXPECT_EQ(summaryLoads, 1);
}

TEST_F(ScenesManagerTest, MenuCancelsAPendingEnding) {
  ScenesManager& scenes = Scenes();
  scenes.LoadEnding(1);
  scenes.LoadMenu();
  // Longer than the ending's delay of 1, so an ending that was still pending would have replaced
  // the menu by now.
  Seconds(2);
  EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(ScenesManagerTest, NextLevelAdvancesRoundsAndStopsAtThree) {
  roster->listSceneRound2 = {12};
  roster->listSceneRound3 = {14};
  ScenesManager& scenes = Scenes();
  scenes.currentRound = 1;
  // The guide flag is set at once, while the round and scene wait for the delay: still round 1
  // after 0.5 s, round 2 after 1.1 s.
  scenes.LoadNextLevel(1);
  EXPECT_TRUE(PlayerPrefX::GetBool(KeyGame::IS_COMPLETE_GUIDE));
  Seconds(0.5);
  EXPECT_EQ(scenes.currentRound, 1);
  Seconds(0.6);
  Frames(2);
  EXPECT_EQ(scenes.currentRound, 2);
  EXPECT_EQ(ActiveScene(), "SeeSaw");

  // Cleared so that the move from round 2 to 3 can show that it does not set the flag again.
  PlayerPrefX::SetBool(KeyGame::IS_COMPLETE_GUIDE, false);
  scenes.LoadNextLevel(0);
  Frames(3);
  EXPECT_EQ(scenes.currentRound, 3);
  EXPECT_EQ(ActiveScene(), "Soccer");
  EXPECT_FALSE(PlayerPrefX::GetBool(KeyGame::IS_COMPLETE_GUIDE));

  scenes.LoadNextLevel(0);
  Frames(3);
  EXPECT_EQ(scenes.currentRound, 3);
  EXPECT_EQ(ActiveScene(), "Soccer");
}

TEST_F(ScenesManagerTest, SceneClassification) {
  roster->listSceneRound1 = {5, 7};
  roster->listSceneRound2 = {12};
  roster->listSceneRound3 = {14};
  Scenes();
  struct Row {
    int buildIndex;
    SceneType type;
  };
  // Scenes 5, 12 and 14 count as Ingame because the round lists above name them. Scene 6 is on
  // none of those lists and falls to Ending, as do 0 and 4.
  const Row rows[] = {{0, SceneType::Ending},   {1, SceneType::Menu},   {2, SceneType::Loading},
                      {3, SceneType::KnockOut}, {4, SceneType::Ending}, {5, SceneType::Ingame},
                      {12, SceneType::Ingame},  {14, SceneType::Ingame}, {6, SceneType::Ending}};
  for (const Row& row : rows) {
    world.scenes().LoadScene(row.buildIndex);
    Frames(1);
    EXPECT_EQ(ScenesManager::GetSceneType(), row.type) << row.buildIndex;
    EXPECT_EQ(ScenesManager::GetName(), testing::BuildNames()[row.buildIndex]);
  }
}

TEST_F(ScenesManagerTest, SecondCopyDestroysItselfAndTheFirstSurvivesLoads) {
  ScenesManager& first = Scenes();
  first.currentRound = 2;
  qv::GameObject& copy = world.CreateObject("ScenesManager copy");
  copy.AddComponent<ScenesManager>();
  world.scenes().LoadScene(1);
  Frames(2);
  EXPECT_EQ(ScenesManager::Instance(), &first);
  // Passing true includes inactive objects, so a copy that was merely switched off would still be
  // counted.
  EXPECT_EQ(world.FindObjectsOfType<ScenesManager>(true).size(), 1u);
  EXPECT_EQ(first.currentRound, 2);
}

}  // namespace
}  // namespace quorvix
