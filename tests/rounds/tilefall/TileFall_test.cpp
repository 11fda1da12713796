/*
 * Checks the floor of falling tiles: how a layout decides which tiles hold, what a touch does, and
 * how bots choose the next tile. The fixture lays three tiles in a row, and the manager hands each
 * one its solid or falling state from the strings of a layout. Touches are made by calling the
 * tile directly, without a character landing on it. The list of visible tiles links the two
 * halves: a touched falling tile leaves it, and bots look for their destination among what
 * remains.
 */
#include "rounds/tilefall/TileFall.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "characters/CharacterBuilder.h"
#include "characters/CourseFixture.h"
#include "platform/physics/BoxCollider.h"
#include "rounds/tilefall/TileFallAI.h"
#include "rounds/tilefall/TileFallAIController.h"
#include "rounds/tilefall/TileFallManager.h"

namespace quorvix::test {
namespace {

// A row of three tiles at z = 4, 8 and 12 under a manager whose layouts say solid, falling, solid.
class TileFallFloor : public Course {
 protected:
  // In a layout 1 means solid and 0 falling, with one list of strings for each phase. The
  // default's "1,0" covers the two tiles of phase 1 and the next "1" the single tile of phase 2;
  // the third list has no tiles on this floor.
  TileFallManager& AddFloor(std::vector<TileFallData> layouts = {{{"1,0"}, {"1"}, {"1"}}}) {
    qv::World::ConstructionScope scope(world);
    std::vector<qv::Ref<TileFall>> tiles;
    for (float z : {4.f, 8.f, 12.f}) {
      qv::GameObject& object = world.CreateObject("Tile");
      object.SetTag("TileFall");
      object.transform().SetPosition({0, -0.5f, z});
      // Tiles lie 4 apart and are 3.8 long, which leaves gaps of 0.2 between them. Their tops are
      // at y = 0.
      object.AddComponent<qv::BoxCollider>().size = {3.8f, 1, 3.8f};
      auto& tile = object.AddComponent<TileFall>();
      tile.meshTile = &object.AddComponent<qv::MeshRenderer>();
      tiles.emplace_back(&tile);
    }
    // The manager is filled while the construction scope is still open. Tests read the tiles'
    // state right after this method returns, without a step, so the layout has to be applied by
    // then.
    auto& manager = world.CreateObject("TileFallManager").AddComponent<TileFallManager>();
    manager.listTileFallPhase1 = {tiles[0], tiles[1]};
    manager.listTileFallPhase2 = {tiles[2]};
    manager.tileIdleMat = std::make_shared<qv::Material>("Idle");
    manager.tileRightMat = std::make_shared<qv::Material>("Right");
    manager.tileWrongMat = std::make_shared<qv::Material>("Wrong");
    manager.fallCurve = qv::AnimationCurve::Linear(0, 0, 1, 1);
    manager.listTileFallData = std::move(layouts);
    return manager;
  }

  // Numbers the tiles along z: 0 and 1 come from phase 1, 2 from phase 2.
  static TileFall& Tile(TileFallManager& manager, int i) {
    return i < 2 ? *manager.listTileFallPhase1[i] : *manager.listTileFallPhase2[0];
  }
};

// "1,0,,2" gives 1, 0, 2, the empty string gives nothing and "1,1," gives 1, 1. Dropped pieces
// leave no placeholder, so the values after them move up. A piece that is not a number throws
// instead of being dropped.
TEST(TileFallLayout, PhaseValuesJoinEveryStringAndDropEmptyPieces) {
  EXPECT_EQ(TileFallManager::PhaseValues({"1,0,,2", "", "1,1,"}), (std::vector<int>{1, 0, 2, 1, 1}));
  EXPECT_THROW(TileFallManager::PhaseValues({"1,x"}), std::invalid_argument);
}

TEST_F(TileFallFloor, TilesStartIdleAndFollowTheirPhaseOfTheLayout) {
  TileFallManager& manager = AddFloor();
  EXPECT_TRUE(Tile(manager, 0).isStaticTile);
  EXPECT_FALSE(Tile(manager, 1).isStaticTile);
  EXPECT_TRUE(Tile(manager, 2).isStaticTile);
  // The untouched look is the same for all three, so it gives away nothing about which tile falls.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Tile(manager, i).meshTile->sharedMaterials.front(), manager.tileIdleMat);
  EXPECT_EQ(manager.listAllTileVisible.size(), 3u);
}

TEST_F(TileFallFloor, ATouchedTileTakesItsLookAndASecondTouchChangesNothing) {
  TileFallManager& manager = AddFloor();
  TileFall& solid = Tile(manager, 0);
  solid.OnTileHit();
  RunFor(0.1f);
  EXPECT_EQ(solid.meshTile->sharedMaterials.front(), manager.tileRightMat);
  const qv::Vec3 resting = solid.transform().position();
  solid.OnTileHit();
  // Five seconds is longer than the 4.2 in which a falling tile is gone, so a fall started by the
  // second touch would show.
  RunFor(5);
  EXPECT_EQ(solid.transform().position(), resting);
  EXPECT_TRUE(solid.gameObject().activeSelf());
  EXPECT_EQ(manager.listAllTileVisible.size(), 3u);
}

// The tile leaves the list within the touch itself, before a frame has passed, so no bot can pick
// it while it drops. Its object stays active for the fall: after 1 s it is below its start at
// -0.5, after 4.2 s it is switched off. The second touch must not take another entry out of the
// list, which stays at two.
TEST_F(TileFallFloor, AFallingTileLeavesTheChoicesAtOnceAndIsGoneAfterItsFall) {
  TileFallManager& manager = AddFloor();
  TileFall& falling = Tile(manager, 1);
  falling.OnTileHit();
  EXPECT_EQ(manager.listAllTileVisible.size(), 2u);
  EXPECT_TRUE(falling.gameObject().activeSelf());
  for (TileFall* ahead : manager.GetListTileBeforePos({0, 0, 0})) EXPECT_NE(ahead, &falling);
  falling.OnTileHit();  // touched again on its way down
  EXPECT_EQ(manager.listAllTileVisible.size(), 2u);
  RunFor(1);
  EXPECT_EQ(falling.meshTile->sharedMaterials.front(), manager.tileWrongMat);
  EXPECT_LT(falling.transform().position().y, -0.5f);
  RunFor(3.2f);
  EXPECT_FALSE(falling.gameObject().activeSelf());
}

// Seen from z = 3.5 the tile at 4 is only 0.5 ahead and is left out, as a bot there practically
// stands on it. Those at 8 and 12 are 4.5 and 8.5 ahead and come in that order.
TEST_F(TileFallFloor, TilesAheadAreThoseBeyondOneUnitNearestFirst) {
  TileFallManager& manager = AddFloor();
  std::vector<TileFall*> ahead = manager.GetListTileBeforePos({0, 0, 3.5f});
  ASSERT_EQ(ahead.size(), 2u);
  EXPECT_EQ(ahead[0], &Tile(manager, 1));
  EXPECT_EQ(ahead[1], &Tile(manager, 2));
}

// Layout A says solid everywhere, B falling everywhere: each phase draws its own.
TEST_F(TileFallFloor, EachPhaseDrawsItsLayoutOnItsOwn) {
  const std::vector<TileFallData> layouts = {{{"1,1"}, {"1"}, {}}, {{"0,0"}, {"0"}, {}}};
  // Pairs of phase 1 and phase 2, read from one tile of each. A single draw for both phases could
  // give only two different pairs; separate draws give all four within these twelve seeds.
  std::set<std::pair<bool, bool>> seen;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    qv::Random::InitState(seed);
    TileFallManager& manager = AddFloor(layouts);
    seen.insert({Tile(manager, 0).isStaticTile, Tile(manager, 2).isStaticTile});
  }
  EXPECT_EQ(seen.size(), 4u);
}

// At z = 20 the bot is past the last tile at 12, so the old destination has to survive untouched.
// Moved back to 0 it heads for the tile at 4, give or take 0.25.
TEST_F(TileFallFloor, ABotWithNoTileAheadKeepsItsDestination) {
  TileFallManager& manager = AddFloor();
  gameManager->waitingForStart = true;
  auto& bot = CharacterBuilder::BuildBot<TileFallAIController, TileFallAI>(world, CharacterAnimatorController());
  bot.SetStartPosition({0, 0, 20});
  RunFor(0.05f);
  bot.tileFallManager = &manager;
  bot.currentDestination = {1, 1, 30};
  bot.GetNewDestination();
  EXPECT_EQ(bot.currentDestination, qv::Vec3(1, 1, 30));
  bot.Motor->SetPosition({0, 0, 0}, true);
  RunFor(0.05f);
  bot.GetNewDestination();
  EXPECT_NEAR(bot.currentDestination.z, 4, 0.25f);
  EXPECT_FLOAT_EQ(bot.currentDestination.y, 1);
}

TEST_F(TileFallFloor, ABotStepsOnToAKnownSolidTileWithinAStepBeforeTheNearestUntried) {
  TileFallManager& manager = AddFloor();
  gameManager->waitingForStart = true;
  // A solid tile found one column over, a little farther than the untried one straight ahead.
  qv::GameObject* side = nullptr;
  {
    qv::World::ConstructionScope scope(world);
    side = &world.CreateObject("Side Tile");
    side->transform().SetPosition({4, -0.5f, 4});
    auto& tile = side->AddComponent<TileFall>();
    // The tile belongs to neither phase list, so the test gives it its state and enters it among
    // the visible tiles by hand.
    tile.Initial(manager, true);
    manager.listAllTileVisible.emplace_back(&tile);
  }
  // The touch is what makes the tile known to be solid. From the origin it is about 5.7 away,
  // against 4 for the untried tile straight ahead, so choosing by distance alone would pick the
  // wrong one.
  side->GetComponent<TileFall>()->OnTileHit();
  auto& bot = CharacterBuilder::BuildBot<TileFallAIController, TileFallAI>(world, CharacterAnimatorController());
  bot.SetStartPosition({0, 0, 0});
  RunFor(0.05f);
  bot.tileFallManager = &manager;
  bot.GetNewDestination();
  EXPECT_TRUE(bot.targetTile == side->GetComponent<TileFall>());
}

}  // namespace
}  // namespace quorvix::test
