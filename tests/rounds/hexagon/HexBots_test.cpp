/*
 * Checks how Hexagon bots react to cells falling under and ahead of them: when a landing sets off
 * a cell, how a path is planned from it, and when a bot jumps or plans afresh. The fixture adds
 * the destination strategy and registry to the hexagon floor. Tests then either report a landing
 * on a chosen cell or fill in the bot's path by hand and ask for its next destination.
 */
#include <gtest/gtest.h>

#include "HexFloor.h"
#include "characters/CharacterBuilder.h"
#include "rounds/hexagon/HexAI.h"
#include "rounds/hexagon/HexDestinationGetter.h"
#include "rounds/hexagon/HexagonAIController.h"

namespace quorvix::test {
namespace {

class HexBots : public HexFloor {
 protected:
  void SetUp() override {
    HexFloor::SetUp();
    qv::World::ConstructionScope scope(world);
    qv::GameObject& registry = world.CreateObject("DestinationGetter");
    registry.AddComponent<HexDestinationGetter>();
    registry.AddComponent<DestinationManager>().currentMap = Map::Hexagon;
  }

  HexagonAIController& AddHexBot(qv::Vec3 position) {
    auto& bot = CharacterBuilder::BuildBot<HexagonAIController, HexAI>(world, CharacterAnimatorController());
    bot.SetStartPosition(position);
    return bot;
  }

  // Reports the contact straight to the controller, with an upward normal, so a test picks the
  // exact cell and need not wait for the bot to fall onto it.
  static void Land(HexagonAIController& bot, HexCell& cell) {
    bot.OnGroundHit(*cell.Cell->GetComponent<qv::Collider>(), {0, 1, 0}, cell.Cell->transform().position(), {});
  }
};

TEST_F(HexBots, ContactsDuringTheCountdownLeaveCellsIntact) {
  HexGrid& floor = AddGrid(4);
  auto& bot = AddHexBot({0, 0.6f, 0});
  // While this is set a contact counts for nothing: the cell stays alive and the bot does not
  // remember it.
  gameManager->waitingForStart = true;
  Land(bot, CellAt(floor, 0, 0));
  RunFor(2);
  EXPECT_TRUE(CellAt(floor, 0, 0).isAlive);
  EXPECT_TRUE(CellAt(floor, 0, 0).Cell->activeSelf());
  EXPECT_FALSE(bot.curCell);
}

TEST_F(HexBots, LandingOnACellSetsItOffAndPlansAPathFromIt) {
  HexGrid& floor = AddGrid(6);
  auto& bot = AddHexBot({0, 0.6f, 0});
  Land(bot, CellAt(floor, 2, 0));
  EXPECT_FALSE(CellAt(floor, 2, 0).isAlive);
  EXPECT_TRUE(bot.curCell == CellAt(floor, 2, 0).Cell.Get());
  ASSERT_TRUE(bot.path.has_value());
  ASSERT_FALSE(bot.path->empty());
  EXPECT_EQ(bot.path->front(), &CellAt(floor, 2, 0));
  EXPECT_EQ(bot.currentIndex, 0);
}

struct FallenCellCase {
  const char* name;
  int pathLength;
  int expectedIndex;  // where the bot aims after the next cell fell
  bool jumps;
};

class HexBotFallenCell : public HexBots, public ::testing::WithParamInterface<FallenCellCase> {};

// A path along the row z = 0; its second cell has fallen.
TEST_P(HexBotFallenCell, JumpsOverAFallenCellUnlessTheCellAfterEndsThePath) {
  const FallenCellCase& c = GetParam();
  HexGrid& floor = AddGrid(6);
  auto& bot = AddHexBot({0, 0.6f, 0});
  gameManager->waitingForStart = true;  // the brain holds still and asks nothing
  RunFor(0.05f);
  // The state of a bot standing on the first cell is written by hand, so the path is exactly the
  // row and not whatever planning would choose.
  bot.curCell = CellAt(floor, 0, 0).Cell;
  bot.path.emplace();
  for (int x = 0; x < c.pathLength; ++x) bot.path->push_back(&CellAt(floor, static_cast<float>(x), 0));
  bot.currentIndex = 0;
  bot.currentDestination = CellAt(floor, 0, 0).Cell->transform().position();
  CellAt(floor, 1, 0).isAlive = false;
  bot.GetNewDestination();
  // Cell 1 has fallen. With five cells, cell 2 has more path behind it, so the bot aims there, at
  // index 2. With three, cell 2 is the last, so the index stays 0.
  EXPECT_EQ(bot.currentIndex, c.expectedIndex);
  // The jump is not immediate; it comes some time within the next 0.4 s.
  EXPECT_FALSE(bot.forceJump);
  RunFor(0.4f);
  EXPECT_EQ(bot.forceJump, c.jumps);
  EXPECT_EQ(bot.ReadyToJump(), c.jumps);
  EXPECT_EQ(bot.path.has_value(), !c.jumps);  // the jump drops the path
}

INSTANTIATE_TEST_SUITE_P(Paths, HexBotFallenCell,
                         ::testing::Values(FallenCellCase{"CellAfterInsideThePath", 5, 2, true},
                                           FallenCellCase{"CellAfterIsTheLast", 3, 0, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(HexBots, LandingFarBelowItsDestinationPlansFromTheNewFloor) {
  HexGrid& upper = AddGrid(4, false, {0, 20, 0});
  HexGrid& lower = AddGrid(4);
  auto& bot = AddHexBot({0, 0.6f, 0});
  Land(bot, CellAt(upper, 0, 0));
  // Shows that the bot still aims at the upper floor, so the second landing, 20 units lower, is
  // what forces the new plan.
  ASSERT_GT(bot.currentDestination.y, 19);
  Land(bot, CellAt(lower, 1, 0));
  ASSERT_TRUE(bot.path.has_value());
  ASSERT_FALSE(bot.path->empty());
  EXPECT_EQ(bot.path->front(), &CellAt(lower, 1, 0));
  EXPECT_LT(bot.currentDestination.y, 1);
}

TEST_F(HexBots, WithNoLivingCellInRangeThePathIsEmptyAndPlannedAgainLater) {
  HexGrid& floor = AddGrid(1);
  // Even the cell under the bot is dead, which leaves planning nothing to go to. The result is an
  // empty path, not a missing one.
  for (auto& [key, cell] : floor.hexCells) cell.isAlive = false;
  auto& bot = AddHexBot({0, 0.6f, 0});
  bot.curCell = CellAt(floor, 0, 0).Cell;
  bot.GetNewDestination();
  ASSERT_TRUE(bot.path.has_value());
  EXPECT_TRUE(bot.path->empty());
  CellAt(floor, 1, 0).isAlive = true;
  bot.GetNewDestination();
  // The bot's own cell starts the path although it is dead, and the revived neighbour follows,
  // which makes two.
  EXPECT_EQ(bot.path->size(), 2u);
}

}  // namespace
}  // namespace quorvix::test
