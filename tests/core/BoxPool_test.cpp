/*
 * Checks the summary between rounds, which cuts or fills the roster to the number that goes on,
 * seats the characters in a grid and then leads to the next scene. The fixture supplies a full
 * living roster and a ScenesManager. A typical test kills some characters, calls CreateSummary
 * with a map and round, lets frames or seconds pass, and reads the roster, the seats or the scene.
 * The kills have to come first, because the summary works on the roster as it finds it once
 * running.
 */
#include "core/BoxPool.h"

#include <gtest/gtest.h>

#include "MatchFlowFixture.h"
#include "core/ScenesManager.h"
#include "core/Seat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace quorvix::testing {
namespace {

class BoxPoolTest : public MatchFlowFixture {
 protected:
  BoxPoolTest() {
    for (int32_t i = 0; i < PlayerDataManager::kRosterSize; ++i) {
      roster->DinoList.emplace_back(nullptr, true, i, "Bot" + std::to_string(i));
    }
    roster->DinoList[PlayerDataManager::kPlayerIndex].SetPlayer();
    scenes = &world.CreateObject("ScenesManager").AddComponent<ScenesManager>();
  }

  BoxPool& CreateSummary(Map map, int32_t round) {
    // Static, so it outlives a single summary; setting it on each call keeps an earlier map from
    // leaking in.
    BoxPool::currentMap = map;
    scenes->currentRound = round;
    qv::GameObject& seat = world.CreateObject("Seat");
    seat.SetActive(false);
    world.CreateObject("Tile", &seat.transform());
    seat.AddComponent<Seat>();
    qv::GameObject& object = world.CreateObject("BoxPool");
    // Kept inactive until the template and button are assigned, so that the summary does not start
    // up with those fields still null.
    object.SetActive(false);
    BoxPool& summary = object.AddComponent<BoxPool>();
    summary.seatTemplate = &seat;
    summary.btnNextRound = &world.CreateObject("NextRound").AddComponent<qv::Button>();
    object.SetActive(true);
    return summary;
  }

  std::vector<int32_t> AliveIndices() const {
    std::vector<int32_t> alive;
    for (const Properties& character : roster->DinoList) {
      if (character.Alive) alive.push_back(character.index);
    }
    return alive;
  }

  // Counts seats whose tile has been switched off; a seat without a tile is skipped.
  int DroppedTiles() const {
    int dropped = 0;
    for (Seat* seat : world.FindObjectsOfType<Seat>()) {
      if (seat->tile && !seat->tile->activeSelf()) ++dropped;
    }
    return dropped;
  }

  ScenesManager* scenes = nullptr;
};

TEST_F(BoxPoolTest, RaceWithEveryoneAliveKeepsTheLastNineteenBotsAndThePlayer) {
  BoxPool& summary = CreateSummary(Map::Race1, 1);
  Frames(1);
  std::vector<int32_t> expected;
  // Twenty go on after round one. Cutting starts from the lowest indices, which leaves 30 to 49.
  for (int32_t i = 30; i < 50; ++i) expected.push_back(i);
  EXPECT_EQ(AliveIndices(), expected);
  EXPECT_EQ(summary.maxPlayer, 50);
  Seconds(12);
  EXPECT_EQ(world.FindObjectsOfType<Seat>().size(), 50u);
  // Everyone still gets a seat, and the 30 of 50 who are out lose their tile.
  EXPECT_EQ(DroppedTiles(), 30);
}

TEST_F(BoxPoolTest, ArenaEndingWithTwentySurvivorsTrimsNothing) {
  // Leaves exactly the twenty that go on, so there is nothing to cut or fill.
  for (int32_t i = 0; i < 30; ++i) roster->DinoList[i].Kill();
  const std::vector<int32_t> before = AliveIndices();
  CreateSummary(Map::Hexagon, 1);
  Frames(1);
  EXPECT_EQ(AliveIndices(), before);
}

TEST_F(BoxPoolTest, TooFewSurvivorsAreFilledUpFromTheLowestIndices) {
  // Five survivors are left and twenty must go on, so fifteen are revived from index 0 upwards: 0
  // to 14 return and 15 stays out.
  for (int32_t i = 0; i < 45; ++i) roster->DinoList[i].Kill();
  CreateSummary(Map::Hexagon, 1);
  Frames(1);
  EXPECT_EQ(roster->AliveCount(), 20);
  EXPECT_TRUE(roster->DinoList[0].Alive);
  EXPECT_TRUE(roster->DinoList[14].Alive);
  EXPECT_FALSE(roster->DinoList[15].Alive);
}

TEST_F(BoxPoolTest, AfterRoundTwoTenGoOn) {
  // Twenty enter round two's summary. They fill its 4 by 5 grid, although only ten of them go on.
  for (int32_t i = 0; i < 30; ++i) roster->DinoList[i].Kill();
  BoxPool& summary = CreateSummary(Map::SeeSaw, 2);
  Frames(1);
  EXPECT_EQ(roster->AliveCount(), 10);
  EXPECT_EQ(summary.maxPlayer, 20);
  EXPECT_EQ(summary.Rows(), 4);
  EXPECT_EQ(summary.Columns(), 5);
}

struct GridCase {
  Map map;
  int32_t round;
  int32_t columns;
  int32_t rows;
};

// Columns times rows gives the seat count: 50 or 40 in round one, 20 later. Twenty seats are laid
// out as 5 by 4 or 4 by 5 depending on the map.
TEST_F(BoxPoolTest, GridBySeatCount) {
  const GridCase cases[] = {{Map::Race1, 1, 10, 5},          {Map::MemoryMatching, 1, 10, 4},
                            {Map::Hexagon, 2, 5, 4},         {Map::Race2, 3, 4, 5},
                            {Map::CrownSteal, 3, 5, 4}};
  for (const GridCase& c : cases) {
    BoxPool& summary = CreateSummary(c.map, c.round);
    Frames(1);
    EXPECT_EQ(summary.Columns(), c.columns) << static_cast<int>(c.map) << " round " << c.round;
    EXPECT_EQ(summary.Rows(), c.rows) << static_cast<int>(c.map) << " round " << c.round;
    // Stops this summary before the next case builds its own in the same world.
    summary.gameObject().SetActive(false);
  }
}

TEST_F(BoxPoolTest, SeatListPutsEveryLivingCharacterFirstThenDeadBotsUpToTheSeatCount) {
  // Ten stay alive, the number that goes on from round two, so nobody is cut and the other ten of
  // the 20 seats go to dead characters.
  for (int32_t i = 0; i < 40; ++i) roster->DinoList[i].Kill();
  BoxPool& summary = CreateSummary(Map::Race1, 2);
  Frames(1);
  const std::vector<Properties*> seats = summary.InitialListDino();
  ASSERT_EQ(seats.size(), 20u);
  int alive = 0;
  bool hasPlayer = false;
  for (const Properties* seat : seats) {
    alive += seat->Alive ? 1 : 0;
    hasPlayer = hasPlayer || seat->index == PlayerDataManager::kPlayerIndex;
  }
  EXPECT_EQ(alive, 10);
  EXPECT_TRUE(hasPlayer);
}

// The pose depends on both the model and the flag. The call is static, so no summary is needed.
TEST_F(BoxPoolTest, IdlePoses) {
  EXPECT_EQ(BoxPool::IdlePose(CharacterModelType::Dragon, true), 5);
  EXPECT_EQ(BoxPool::IdlePose(CharacterModelType::Dragon, false), 16);
  EXPECT_EQ(BoxPool::IdlePose(CharacterModelType::Dino, true), 2);
  EXPECT_EQ(BoxPool::IdlePose(CharacterModelType::Bird, false), 12);
}

TEST_F(BoxPoolTest, EliminatedPlayerGoesToTheResultScreenNinePointSixSecondsAfterTheSeat) {
  roster->DinoList[PlayerDataManager::kPlayerIndex].Kill();
  for (int32_t i = 0; i < 30; ++i) roster->DinoList[i].Kill();
  CreateSummary(Map::Race2, 2);
  Seconds(9);
  EXPECT_TRUE(scenes->test);  // the result screen is requested, not yet loading
  Seconds(3);
  // A few extra frames let the requested scene finish loading before it is checked.
  Frames(5);
  EXPECT_EQ(ActiveScene(), ScenesManager::GameFinish);
}

TEST_F(BoxPoolTest, WithoutAutoTransitTheButtonShowsAfterEightSecondsAndLocksForTenAfterAPress) {
  roster->autoTransitScene = false;
  BoxPool& summary = CreateSummary(Map::Race1, 1);
  Frames(1);
  EXPECT_FALSE(summary.btnNextRound->gameObject().activeSelf());
  Seconds(9);  // 0.2 s wait, up to 50 frames of seats, then 8 s
  EXPECT_TRUE(summary.btnNextRound->gameObject().activeSelf());
  scenes->currentRound = 3;  // the press loads nothing, so the button stays to be watched
  summary.OnClickNextRound();
  EXPECT_FALSE(summary.btnNextRound->interactable);
  // The two waits bracket the lock: still closed at 9.9 seconds after the press, open again at
  // 10.1.
  Seconds(9.9);
  EXPECT_FALSE(summary.btnNextRound->interactable);
  Seconds(0.2);
  EXPECT_TRUE(summary.btnNextRound->interactable);
}

}  // namespace
}  // namespace quorvix::testing
