/*
 * Checks how the race strategy chooses a bot's next target, calling it directly on a hand-made
 * list with no registry, bot or physics. Add appends to the list, so the order of the calls gives
 * the indices. GetDestination returns the target point and also rewrites the index passed in,
 * which is why tests look at both.
 */
#include <gtest/gtest.h>

#include "characters/race/RaceBots.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/render/MeshCache.h"
#include "platform/render/scene/MeshRenderer.h"

namespace quorvix::test {
namespace {

class RaceStrategy : public ::testing::Test {
 protected:
  // Targets on a destination with a mesh are drawn at random; a fixed seed makes the draws repeat
  // from run to run.
  void SetUp() override { qv::Random::InitState(77); }

  // A destination marker; without a mesh its box is its position, so the pick is exact.
  qv::GameObject& Add(qv::Vec3 position, qv::Transform* row = nullptr, qv::Vec3 size = qv::Vec3(0)) {
    qv::GameObject& object = world.CreateObject("Destination", row);
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<qv::MeshRenderer>();
    if (size != qv::Vec3(0)) renderer.sharedMesh = meshes.Box(size);
    destinations.emplace_back(false, &renderer);
    return object;
  }

  // Destinations given the same parent count as one row, which the high road rule depends on.
  qv::Transform& Row(const char* name) { return world.CreateObject(name).transform(); }

  // Declared before the list, so it is destroyed after it: the entries point to renderers on this
  // world's objects.
  qv::World world;
  qv::MeshCache meshes;
  std::vector<Destination> destinations;
  Race1DestGetter strategy;
};

// From z = 5 a destination must lie beyond 6.5. Of those left, (1, 0, 10) is about 5.1 away and
// (8, 0, 12) about 10.6, so the later entry wins on distance.
TEST_F(RaceStrategy, PicksTheNearestDestinationMoreThanOneAndAHalfUnitsAhead) {
  Add({0, 0, 1});   // behind
  Add({0, 0, 6.4f});  // only 1.4 ahead
  Add({8, 0, 12});
  Add({1, 0, 10});
  Add({0, 0, 20});
  int index = 0;
  qv::Vec3 target = strategy.GetDestination(index, {0, 0, 5}, destinations, 0.5f);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(target, qv::Vec3(1, 0, 10));
}

TEST_F(RaceStrategy, OnATieTheEarlierDestinationWins) {
  Add({-2, 0, 10});
  Add({2, 0, 10});
  int index = 0;
  EXPECT_EQ(strategy.GetDestination(index, {0, 0, 0}, destinations, 0.5f), qv::Vec3(-2, 0, 10));
  EXPECT_EQ(index, 0);
}

// At z = 11 a target must lie beyond 12.5, which leaves just index 13. The window covers the
// current index and the eleven after it: 1 to 12 misses it, 2 to 13 reaches it.
TEST_F(RaceStrategy, LooksOnlyTwelveDestinationsAheadOfTheCurrentIndex) {
  for (int k = 0; k < 14; ++k) Add({0, 0, static_cast<float>(k)});
  int index = 1;
  // From z = 13 nothing in 1..12 lies ahead; index 13 does but is outside the window.
  qv::Vec3 target = strategy.GetDestination(index, {0, 0, 11}, destinations, 0.5f);
  // A search that finds nothing sends the index back to 0.
  EXPECT_EQ(index, 0);
  EXPECT_EQ(target, qv::Vec3(0, 0, 1));  // the destination at the index the bot had
  index = 2;
  EXPECT_EQ(strategy.GetDestination(index, {0, 0, 11}, destinations, 0.5f), qv::Vec3(0, 0, 13));
  EXPECT_EQ(index, 13);
}

TEST_F(RaceStrategy, PrefersTheHighRoadOfTheSameRowButKeepsTheLowIndex) {
  qv::Transform& row = Row("Row");
  Add({0, 0, 10}, &row);
  Add({6, 3, 10.4f}, &row);  // farther, but 3 higher in the same row
  int index = 0;
  EXPECT_EQ(strategy.GetDestination(index, {0, 0, 0}, destinations, 0.5f), qv::Vec3(6, 3, 10.4f));
  // The target moves to the high road while the index stays on the low entry, so the next search
  // window still starts from there.
  EXPECT_EQ(index, 0);
}

// Every rejected candidate breaks exactly one condition and meets the other two, so a wrong pick
// shows which check failed. A height difference of exactly 2 is not enough.
TEST_F(RaceStrategy, TheHighRoadMustShareTheParentSitInTheRowAndBeMoreThanTwoHigher) {
  qv::Transform& row = Row("Row");
  qv::Transform& other = Row("Other");
  Add({0, 0, 10}, &row);
  Add({4, 3, 10}, &other);     // another parent
  Add({5, 3, 10.6f}, &row);    // not in the row
  Add({6, 2, 10}, &row);       // only 2 higher
  int index = 0;
  EXPECT_EQ(strategy.GetDestination(index, {0, 0, 0}, destinations, 0.5f), qv::Vec3(0, 0, 10));
}

// The steps rise from 0 to 3 to 6. Stopping at the first replacement would give (2, 3, 10).
TEST_F(RaceStrategy, AHigherChoiceCanItselfBeReplacedByAnEvenHigherOne) {
  qv::Transform& row = Row("Row");
  Add({0, 0, 10}, &row);
  Add({2, 3, 10}, &row);
  Add({4, 6, 10}, &row);
  int index = 0;
  EXPECT_EQ(strategy.GetDestination(index, {0, 0, 0}, destinations, 0.5f), qv::Vec3(4, 6, 10));
}

TEST_F(RaceStrategy, TheTargetIsARandomPointOnTheDestinationsBoxAtItsMiddleHeight) {
  Add({3, 1, 20}, nullptr, {6, 2, 4});
  for (int draw = 0; draw < 50; ++draw) {
    // Reset for every draw, because the call writes to it.
    int index = 0;
    qv::Vec3 target = strategy.GetDestination(index, {0, 0, 0}, destinations, 0.5f);
    EXPECT_GE(target.x, 0);
    EXPECT_LE(target.x, 6);
    EXPECT_FLOAT_EQ(target.y, 1);
    EXPECT_GE(target.z, 18);
    EXPECT_LE(target.z, 22);
  }
}

TEST_F(RaceStrategy, AnEmptyCourseKeepsTheBotWhereItIs) {
  int index = 0;
  EXPECT_EQ(strategy.GetDestination(index, {1, 2, 3}, destinations, 0.5f), qv::Vec3(1, 2, 3));
}

TEST_F(RaceStrategy, TheOtherOperationsAreNotImplemented) {
  Race4DestGetter race4;
  int index = 0;
  qv::Vec3 x{0};
  EXPECT_THROW(race4.GetBlock(index, x, {0, 0, 0}, destinations), DestinationNotImplemented);
  EXPECT_THROW(race4.GetClosestBackward(index, {0, 0, 0}, destinations, 0.5f), DestinationNotImplemented);
  // This is the overload that takes an object, not the one the other tests call.
  EXPECT_THROW(race4.GetDestination(world.CreateObject("Cell")), DestinationNotImplemented);
}

}  // namespace
}  // namespace quorvix::test
