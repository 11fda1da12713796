/*
 * Loads the Race1 course and checks that its layout can carry a race. The fixture's tests first
 * require a load without errors, then search the world by tag or type and measure what they find:
 * the start, destinations, checkpoints and seesaw planks. The last test hands the course's
 * destinations, together with the bots' motion values, to a jump checker that must report no
 * problems.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/CourseScene.h"
#include "characters/destination/DestinationManager.h"
#include "characters/race/RaceBots.h"
#include "characters/seesaw/CourseJumps.h"
#include "characters/obstacles/SeeSaw.h"
#include "characters/obstacles/SeeSawManager.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace quorvix::test {
namespace {

using ::testing::IsEmpty;

TEST(Race1Scene, ReadsCleanly) { EXPECT_THAT(CourseProblems("Race1"), IsEmpty()); }

class Race1Course : public CourseScene {
 protected:
  void SetUp() override {
    LoadCourse("Race1");
  }


  // The bots' motion rules: the controller's defaults under the prefab's forward add.
  const Race1AIController& Tuning() {
    // Created on first use and kept for the rest of the test, so asking again does not add another
    // object to the loaded world.
    if (!tuning_) {
      qv::World::ConstructionScope scope(world);
      tuning_ = &world.CreateObject("Tuning").AddComponent<Race1AIController>();
    }
    return *tuning_;
  }


 private:
  Race1AIController* tuning_ = nullptr;
};

TEST_F(Race1Course, HoldsTheMarkersARaceNeeds) {
  ASSERT_THAT(errors, IsEmpty());
  qv::GameObject* start = world.FindWithTag("StartingGround");
  ASSERT_NE(start, nullptr);
  // The round-1 grid is 8 places across the starting ground's collider, about 1.3 units apart at least.
  qv::Bounds ground = start->GetComponent<qv::Collider>()->bounds();
  // Eight places leave seven spaces between them, so the ground must be at least 9.1 wide.
  EXPECT_GE(ground.Size().x / 7, 1.3f);

  std::vector<qv::GameObject*> destinations = DestinationsInRows();
  ASSERT_GE(destinations.size(), 20u);
  // A 45 to 75 s run: bots that jump the gaps cover more than 10 units a second.
  EXPECT_GT(FarthestZ(destinations), 350);
  EXPECT_LT(FarthestZ(destinations), 520);
  EXPECT_TRUE(HasHigherRoute(destinations));

  // Checkpoints: each parent tagged "CheckPoint" carries a tagged ground pad at its own position.
  int checkpoints = 0;
  for (qv::GameObject* checkpoint : Tagged("CheckPoint")) {
    // Parent and pad share the tag, so anything with a collider is taken for a pad and skipped;
    // otherwise each checkpoint would count twice. A pad that lacks a collider would be treated as
    // a parent and fail the search for its own "Pad".
    if (checkpoint->GetComponent<qv::Collider>()) continue;
    ++checkpoints;
    qv::Transform* pad = checkpoint->transform().Find("Pad");
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->gameObject().CompareTag("CheckPoint"));
  }
  EXPECT_GE(checkpoints, 3);
  EXPECT_FALSE(Tagged("Obstacle").empty());
  EXPECT_FALSE(Tagged("ObstacleBouncing").empty());
}

TEST_F(Race1Course, ItsSeeSawPlanksAreRegisteredAndAimedAt) {
  ASSERT_THAT(errors, IsEmpty());
  std::vector<qv::GameObject*> planks = Tagged("Seesaw");
  // Stops here when planks are missing, since the loop below would pass without checking anything
  // on an empty list.
  ASSERT_GE(planks.size(), 6u);
  const DestinationManager* registry = world.FindObjectOfType<DestinationManager>();
  ASSERT_NE(registry, nullptr);
  for (qv::GameObject* plank : planks) {
    // Needed beside the lookup below: a plank without the component and a lookup that finds
    // nothing are both null and would compare equal. The lookup in turn fails if two planks share
    // a position, as one position gives back a single plank.
    EXPECT_NE(plank->GetComponent<SeeSaw>(), nullptr) << plank->name();
    EXPECT_EQ(SeeSawManager::Instance()->getSeesaw(plank->transform().position()), plank->GetComponent<SeeSaw>())
        << plank->name();
    // A bot crosses a plank because a destination lies on it.
    const qv::Bounds box = plank->GetComponent<qv::Collider>()->bounds();
    const bool aimedAt = std::any_of(registry->Destinations.begin(), registry->Destinations.end(),
                                     [&box](const Destination& destination) {
                                       // Compares x and z alone, because a destination may float
                                       // above the plank. One exactly on the border of the box
                                       // does not count.
                                       const qv::Vec3 at = destination.GetMeshRenderer()->transform().position();
                                       return at.x > box.Min().x && at.x < box.Max().x && at.z > box.Min().z &&
                                              at.z < box.Max().z;
                                     });
    EXPECT_TRUE(aimedAt) << plank->name() << " has no destination over it";
  }
}

TEST_F(Race1Course, EveryJumpToTheNextDestinationLandsWithRoomToRun) {
  ASSERT_THAT(errors, IsEmpty());
  const DestinationManager* registry = world.FindObjectOfType<DestinationManager>();
  ASSERT_NE(registry, nullptr);
  // The forward speed of a jump is read from the bot prefab, since Tuning() holds just the
  // controller's defaults. Changing either one can therefore make this test fail with the course
  // itself untouched.
  const float forward =
      CourseJumps::PrefabJumpForwardSpeed(QV_SOURCE_DIR "/assets/prefabs/bots/Race1Bot.json", "Race1AIController");
  CourseJumps jumps(world, Tuning(), forward);
  EXPECT_THAT(jumps.Problems(registry->Destinations), IsEmpty());
}

}  // namespace
}  // namespace quorvix::test
