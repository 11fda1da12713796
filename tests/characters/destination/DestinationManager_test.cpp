/*
 * Checks how the registry turns tagged markers into an ordered course and answers questions about
 * it. Markers go into the world first, because the registry collects them when its object becomes
 * active. On race maps it sorts the destinations by distance from the starting ground, takes the
 * last as the finish and pairs checkpoints with destination indices; the block map lists its rows
 * instead, and survival maps list nothing. The later tests put a strategy component on the
 * registry's object and check that requests for the next destination or block are passed to it.
 */
#include "characters/destination/DestinationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/destination/BlockRow.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace quorvix {
namespace {

class DestinationManagerTest : public ::testing::Test {
 protected:
  // Creates an object whose name and tag are the same, since the registry finds markers by tag.
  // The world owns the object, so the reference is good for as long as the fixture's world.
  qv::GameObject& Marker(const std::string& tag, qv::Vec3 position, qv::Transform* parent = nullptr) {
    qv::GameObject& object = world.CreateObject(tag, parent);
    object.SetTag(tag);
    object.transform().SetPosition(position);
    object.AddComponent<qv::MeshRenderer>();
    return object;
  }

  // The object is inactive while the component is added and the map chosen, and activating it
  // starts the collection. With an active object the registry could start before currentMap is
  // set. Markers created after this call are not in the list that the tests read.
  DestinationManager& Registry(Map map) {
    qv::GameObject& object = world.CreateObject("DestinationGetter");
    object.SetActive(false);
    auto& registry = object.AddComponent<DestinationManager>();
    registry.currentMap = map;
    object.SetActive(true);
    return registry;
  }

  // Reads the course through getPosWithIndex in index order, so the result shows the sorting and
  // not the order of creation.
  std::vector<float> CourseZ(const DestinationManager& registry) {
    std::vector<float> z;
    for (int i = 0; i < static_cast<int>(registry.Destinations.size()); ++i) z.push_back(registry.getPosWithIndex(i).z);
    return z;
  }

  qv::World world;
};

// The table names each map with its expected answer, so a map moved to the wrong side fails with
// its number in the message.
TEST_F(DestinationManagerTest, RaceMapsAreTheNineFinishingOrderMaps) {
  struct Row {
    Map map;
    bool race;
  };
  const Row rows[] = {
      {Map::DoorDash, true},   {Map::SeeSaw, true},          {Map::BlockParty, false}, {Map::Hexagon, false},
      {Map::JumpClub, false},  {Map::MemoryMatching, false}, {Map::Planet, false},     {Map::Race1, true},
      {Map::Race2, true},      {Map::Race3, true},           {Map::Soccer, false},     {Map::TileFall, true},
      {Map::CrownSteal, true}, {Map::StatuesGame, true},     {Map::Race4, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DestinationManager::IsRaceMap(row.map), row.race) << static_cast<int>(row.map);
  }
}

TEST_F(DestinationManagerTest, CourseIsOrderedFromTheStartAndEndsAtTheFinish) {
  // The start lies at z -5, so the markers are 35, 15 and 25 units away in the order they are
  // created. Sorting has to rearrange them to z 10, 20, 30.
  Marker("StartingGround", {0, 0, -5});
  Marker("Destination", {0, 0, 30});
  Marker("Destination", {0, 0, 10});
  Marker("DDDestination", {0, 0, 20});
  DestinationManager& registry = Registry(Map::Race1);

  EXPECT_EQ(CourseZ(registry), (std::vector<float>{10, 20, 30}));
  EXPECT_EQ(registry.GetLastIndex(), 2);
  EXPECT_FALSE(registry.isDoorDash(0));
  // The marker at z 20 carries the door tag and lands at index 1, so the door flag must travel
  // with its marker through the sort.
  EXPECT_TRUE(registry.isDoorDash(1));
  EXPECT_EQ(registry.GetFinishPos(), qv::Vec3(0, 0, 30));
}

TEST_F(DestinationManagerTest, CheckpointPairsWithTheFirstDestinationBeyondIt) {
  Marker("StartingGround", {0, 0, 0});
  Marker("Destination", {0, 0, 10});
  Marker("Destination", {0, 0, 20});
  Marker("Destination", {0, 0, 30});
  Marker("CheckPoint", {0, 0, 15});
  Marker("CheckPoint", {0, 0, 40});  // nothing beyond it
  DestinationManager& registry = Registry(Map::Race2);

  ASSERT_EQ(registry.checkPointDestinations.size(), 1u);
  // The checkpoint at z 15 is followed by the destination at z 20, index 1. An ordinary checkpoint
  // has one partner, so both indices of the pair are equal.
  EXPECT_EQ(registry.checkPointDestinations[0].index1, 1);
  EXPECT_EQ(registry.checkPointDestinations[0].index2, 1);
  EXPECT_EQ(registry.GetCheckPointIndex({0, 0, 15}), 1);
  // Positions are matched exactly: 0.001 off finds no pair. The answer is then 0, the same as for
  // the checkpoint at z 40 that has none, so callers can't tell "no pair" from index 0.
  EXPECT_EQ(registry.GetCheckPointIndex({0, 0, 15.001f}), 0);
  EXPECT_EQ(registry.GetCheckPointIndex({0, 0, 40}), 0);
}

TEST_F(DestinationManagerTest, CheckpointsAtTheSameDistanceBothGetPairs) {
  Marker("StartingGround", {0, 0, 0});
  Marker("Destination", {0, 0, 10});
  Marker("Destination", {0, 0, 20});
  // Both checkpoints are 5 units from the start, since 3 * 3 + 4 * 4 = 25. Storage keyed by
  // distance alone would keep just one of them.
  Marker("CheckPoint", {3, 0, 4});
  Marker("CheckPoint", {-3, 0, 4});
  DestinationManager& registry = Registry(Map::Race3);

  // The count is what proves that both were paired: the index 0 expected below is also the answer
  // for an unknown position.
  EXPECT_EQ(registry.checkPointDestinations.size(), 2u);
  EXPECT_EQ(registry.GetCheckPointIndex({3, 0, 4}), 0);
  EXPECT_EQ(registry.GetCheckPointIndex({-3, 0, 4}), 0);
}

TEST_F(DestinationManagerTest, SeeSawPlatformPairsEveryDestinationOnIt) {
  Marker("StartingGround", {0, 0, 0});
  // These ten take indices 0 to 9, so the three on the platform, farther away, become 10, 11 and
  // 12.
  for (int i = 0; i < 10; ++i) Marker("Destination", {0, 0, 1.f + i});
  qv::GameObject& platform = world.CreateObject("Platform");
  platform.SetTag("CheckPoint");
  platform.transform().SetPosition({0, 2, 20});
  for (float z : {20.f, 21.f, 22.f}) Marker("Destination", {0, 0, z}, &platform.transform());
  DestinationManager& registry = Registry(Map::SeeSaw);

  ASSERT_EQ(registry.Destinations.size(), 13u);
  ASSERT_EQ(registry.checkPointDestinations.size(), 3u);
  // Every pair of two different destinations on the platform, lower index first: three
  // destinations give 3 * 2 / 2 = 3 pairs.
  const int expected[3][2] = {{10, 11}, {10, 12}, {11, 12}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(registry.checkPointDestinations[k].position, qv::Vec3(0, 2, 20));
    EXPECT_EQ(registry.checkPointDestinations[k].index1, expected[k][0]);
    EXPECT_EQ(registry.checkPointDestinations[k].index2, expected[k][1]);
  }
  EXPECT_EQ(registry.GetCheckPointIndex({0, 2, 20}), 11);
}

TEST_F(DestinationManagerTest, CrownStealFinishCanNeverBeCrossed) {
  Marker("StartingGround", {0, 0, 0});
  DestinationManager& registry = Registry(Map::CrownSteal);
  // This is the largest finite float, so a test for z greater than the finish is false for any
  // finite position.
  EXPECT_EQ(registry.GetFinishPos(), qv::Vec3(3.4028235e38f));
  EXPECT_FALSE(1e30f > registry.GetFinishPos().z);
}

// With no last destination to take the finish from, the registry must fall back to the unreachable
// position and not read from an empty list.
TEST_F(DestinationManagerTest, RaceWithoutDestinationsHasAFinishNobodyCrosses) {
  Marker("StartingGround", {0, 0, 0});
  DestinationManager& registry = Registry(Map::Race1);
  ASSERT_TRUE(registry.Destinations.empty());
  EXPECT_EQ(registry.GetFinishPos(), qv::Vec3(3.4028235e38f));
}

TEST_F(DestinationManagerTest, SurvivalMapsKeepAnEmptyListAndFinishAtTheOrigin) {
  // The marker is there to show that a survival map ignores destinations even when the scene has
  // some.
  Marker("Destination", {0, 0, 10});
  DestinationManager& registry = Registry(Map::Hexagon);
  EXPECT_TRUE(registry.Destinations.empty());
  EXPECT_EQ(registry.GetFinishPos(), qv::Vec3(0));
  // On an empty list the nearest index is 0, which is no valid entry, so the list's size has to be
  // checked before the index is used.
  EXPECT_EQ(registry.GetIndexWithPos({1, 2, 3}), 0);
}

TEST_F(DestinationManagerTest, DoorHitMarksTheDoorTried) {
  Marker("StartingGround", {0, 0, 0});
  Marker("DDDestination", {0, 0, 10});
  DestinationManager& registry = Registry(Map::DoorDash);
  EXPECT_FALSE(registry.Destinations[0].HasCollideWDoor());
  // The first argument is stored as the door's solidity and the second picks the destination; the
  // hit also marks the door as tried.
  registry.ApplyDoorOnHit(true, 0);
  EXPECT_TRUE(registry.Destinations[0].HasCollideWDoor());
  EXPECT_TRUE(registry.Destinations[0].IsDoorSolid());
  // The course has a single entry, so index 1 is just past the end and must throw, not write
  // outside the list.
  EXPECT_THROW(registry.ApplyDoorOnHit(true, 1), std::out_of_range);
}

TEST_F(DestinationManagerTest, NearestDestinationTieGoesToTheLowestIndex) {
  Marker("StartingGround", {0, 0, 0});
  Marker("Destination", {-2, 0, 10});
  Marker("Destination", {2, 0, 10});
  Marker("Destination", {0, 0, 30});
  DestinationManager& registry = Registry(Map::Race4);
  // Both front markers are exactly 2 units away. The first one found has to be kept, so a later
  // marker at the same distance must not replace it.
  EXPECT_EQ(registry.GetIndexWithPos({0, 0, 10}), 0);
  EXPECT_EQ(registry.GetIndexWithPos({0, 0, 29}), 2);
}

TEST_F(DestinationManagerTest, BlockPartyListWalksTheRowsAmongTheWavesInChildOrder) {
  Marker("StartingGround", {0, 0, 0});
  qv::GameObject& parent = world.CreateObject("Waves");
  // Something under the waves that is no row lists nothing.
  qv::GameObject& scenery = world.CreateObject("Scenery", &parent.transform());
  Marker("Block", {5, 0, 5}, &scenery.transform());
  for (int row = 0; row < 2; ++row) {
    qv::GameObject& wave = world.CreateObject("Wave", &parent.transform());
    qv::GameObject& rowObject = world.CreateObject("Row", &wave.transform());
    // The BlockRow component is what makes an object a row. The block under the scenery has the
    // right tag but no such parent, and would make the count 5 if it were listed.
    rowObject.AddComponent<BlockRow>();
    Marker("Block", {0, 0, row * 10.f}, &rowObject.transform());
    Marker("BlankDestination", {1, 0, row * 10.f}, &rowObject.transform());
    // The second wave is inactive when the list is built, yet its two entries must be in it: index
    // 2 is its block at z 10.
    if (row == 1) wave.SetActive(false);
  }
  qv::GameObject& object = world.CreateObject("DestinationGetter");
  object.SetActive(false);
  auto& registry = object.AddComponent<DestinationManager>();
  registry.currentMap = Map::BlockParty;
  // The parent must be set before activation, as the list is built from it. That is why this test
  // doesn't use Registry().
  registry.DestinationsParent = &parent;
  object.SetActive(true);

  ASSERT_EQ(registry.Destinations.size(), 4u);
  EXPECT_FALSE(registry.isJumpBlock(0));
  EXPECT_TRUE(registry.isJumpBlock(1));
  EXPECT_EQ(registry.getPosWithIndex(2).z, 10);
  // Building the list again must replace the old entries; appending would give 8.
  registry.ReInitBlockMap();
  EXPECT_EQ(registry.Destinations.size(), 4u);
}

// A strategy that chooses nothing and writes down the depth it is handed, so the registry's random
// draw can be looked at by itself.
class BlockStrategy : public IDestinationGetter {
 public:
  // The registry passes the drawn depth in the z of DestinationX. Returning null stands for no
  // block found.
  qv::Transform* GetBlock(int&, qv::Vec3& DestinationX, qv::Vec3, std::vector<Destination>&) override {
    seen.push_back(DestinationX.z);
    return nullptr;
  }
  std::vector<float> seen;
};

TEST_F(DestinationManagerTest, NextBlockDrawsDepthInTheCentralEightyPercent) {
  // A fixed seed makes the 200 draws the same on each run, so a failure can be repeated.
  qv::Random::InitState(7);
  qv::GameObject& object = world.CreateObject("DestinationGetter");
  auto& strategy = object.AddComponent<BlockStrategy>();
  auto& registry = object.AddComponent<DestinationManager>();
  registry.currentMap = Map::BlockParty;
  // The bounds are 20 deep around z 0, so they reach from -10 to 10, and the central 80 percent is
  // -8 to 8.
  registry.StartZ = qv::Bounds({0, 0, 0}, {10, 1, 20});
  for (int i = 0; i < 200; ++i) {
    int index = 0;
    qv::Vec3 destination(0);
    registry.GetNextBlock(index, destination, {0, 0, 0});
  }
  // Confirms that each call got through to the strategy; with an empty list the range checks below
  // would pass without testing anything.
  ASSERT_EQ(strategy.seen.size(), 200u);
  for (float z : strategy.seen) {
    EXPECT_GE(z, -8.f);
    EXPECT_LE(z, 8.f);
  }
}

// The plain base class is used as the strategy. Its operations throw, and the registry must let
// the exception through to the caller instead of returning a made-up destination.
TEST_F(DestinationManagerTest, MissingStrategyOperationFailsAsNotImplemented) {
  qv::GameObject& object = world.CreateObject("DestinationGetter");
  object.AddComponent<IDestinationGetter>();
  auto& registry = object.AddComponent<DestinationManager>();
  int index = 0;
  EXPECT_THROW(registry.GetNextDestination(index, {0, 0, 0}), DestinationNotImplemented);
  EXPECT_THROW(registry.GetClosestBackward(index, {0, 0, 0}), DestinationNotImplemented);
  EXPECT_THROW(registry.GetNextDestination(object), DestinationNotImplemented);
}

// The world holds no registry here, so the first call has to create one, with DoorDash as its map.
// The second call must return that same object and not create another.
TEST_F(DestinationManagerTest, InstanceFindsTheSceneRegistryOrCreatesOne) {
  DestinationManager* created = DestinationManager::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->gameObject().name(), "DestinationGetter");
  EXPECT_EQ(created->currentMap, Map::DoorDash);
  EXPECT_EQ(DestinationManager::Instance(), created);
}

}  // namespace
}  // namespace quorvix
