#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/CourseScene.h"
#include "characters/destination/DestinationManager.h"
#include "characters/obstacles/ConveyorBelt.h"
#include "characters/obstacles/CylinderRollingSpawner.h"
#include "characters/obstacles/ObjectMove2Point.h"
#include "characters/obstacles/ObstacleRotateLoop.h"
#include "characters/race/RaceBots.h"
#include "characters/seesaw/CourseJumps.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace quorvix::test {
namespace {

using ::testing::IsEmpty;

// How far a race bot's jump carries on the flat: 10 up against gravity 30 keeps it 0.67 s in the air,
// starting at its 10 units a second plus the jump's 3, and gaining 15 a second on the way.
constexpr float kAirTime = 2 * 10.f / 30.f;
constexpr float kJumpReach = 13 * kAirTime + 0.5f * 15 * kAirTime * kAirTime;
constexpr float kEdgeDistance = 1;  // race bots jump this far before the far edge of their ground

TEST(Race2Scene, ReadsCleanly) { EXPECT_THAT(CourseProblems("Race2"), IsEmpty()); }

class Race2Course : public CourseScene {
 protected:
  void SetUp() override {
    LoadCourse("Race2");
  }


  // The stretches of ground under the middle of the course, in z order, touching pieces merged.
  static constexpr float kMiddleWidth = 0.5f;
  struct Stretch {
    float minZ, maxZ;
  };
  std::vector<Stretch> GroundAlongTheMiddle() {
    std::vector<Stretch> pieces;
    for (const char* tag : {"Ground", "CheckPoint", "StartingGround"}) {
      for (qv::GameObject* object : Tagged(tag)) {
        const qv::Collider* collider = object->GetComponent<qv::Collider>();
        if (!collider) continue;
        qv::Bounds box = collider->bounds();
        if (box.Min().x > kMiddleWidth || box.Max().x < -kMiddleWidth || std::abs(box.Max().y) > 0.1f) continue;
        pieces.push_back({box.Min().z, box.Max().z});
      }
    }
    std::sort(pieces.begin(), pieces.end(), [](Stretch a, Stretch b) { return a.minZ < b.minZ; });
    std::vector<Stretch> merged;
    for (Stretch piece : pieces) {
      if (!merged.empty() && piece.minZ <= merged.back().maxZ + 0.01f) {
        merged.back().maxZ = std::max(merged.back().maxZ, piece.maxZ);
      } else {
        merged.push_back(piece);
      }
    }
    return merged;
  }

  // The bots' motion rules: the controller's defaults under the prefab's forward add.
  const Race2AIController& Tuning() {
    if (!tuning_) {
      qv::World::ConstructionScope scope(world);
      tuning_ = &world.CreateObject("Tuning").AddComponent<Race2AIController>();
    }
    return *tuning_;
  }


 private:
  Race2AIController* tuning_ = nullptr;
};

TEST_F(Race2Course, IsTheRace2MapWithItsOwnStrategy) {
  ASSERT_THAT(errors, IsEmpty());
  DestinationManager* registry = world.FindObjectOfType<DestinationManager>();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->currentMap, Map::Race2);
  EXPECT_TRUE(registry->DestGetFunc);
}

TEST_F(Race2Course, StartsFiftyOnAGroundWideAndDeepEnoughForTheGrid) {
  qv::GameObject* start = world.FindWithTag("StartingGround");
  ASSERT_NE(start, nullptr);
  // The round-1 grid: 8 columns across and 7 rows deep, each at least a character and a bit apart.
  qv::Vec3 size = start->GetComponent<qv::Collider>()->bounds().Size();
  EXPECT_GE(size.x / 7, 1.3f);
  EXPECT_GE(size.z / 6, 1.3f);
}

TEST_F(Race2Course, LaysDestinationsInRowsWithAHighRoadToAFinishLine) {
  std::vector<qv::GameObject*> destinations = DestinationsInRows();
  ASSERT_GE(destinations.size(), 20u);
  EXPECT_TRUE(HasHigherRoute(destinations));
  const float finishZ = FarthestZ(destinations);
  EXPECT_GT(finishZ, 350);  // a 45 to 75 s run at 10 units a second, with detours and falls
  EXPECT_LT(finishZ, 500);
}

TEST_F(Race2Course, PutsACheckpointPadAtTheStartOfEverySection) {
  int checkpoints = 0;
  for (qv::GameObject* checkpoint : Tagged("CheckPoint")) {
    if (checkpoint->GetComponent<qv::Collider>()) continue;
    ++checkpoints;
    qv::Transform* pad = checkpoint->transform().Find("Pad");
    ASSERT_NE(pad, nullptr) << checkpoint->name();
    EXPECT_TRUE(pad->gameObject().CompareTag("CheckPoint"));
  }
  EXPECT_EQ(checkpoints, 4);
}

TEST_F(Race2Course, MixesLogsBeltsSlidersAndHammers) {
  std::vector<CylinderRollingSpawner*> logLanes = world.FindObjectsOfType<CylinderRollingSpawner>();
  ASSERT_FALSE(logLanes.empty());
  for (CylinderRollingSpawner* lane : logLanes) {
    ASSERT_TRUE(lane->cylinder);
    EXPECT_TRUE(lane->cylinder->CompareTag("Obstacle"));  // a bot that runs into a log may hop it
  }
  for (ConveyorBelt* belt : world.FindObjectsOfType<ConveyorBelt>()) EXPECT_GE(belt->conveyorBelts.size(), 2u);
  EXPECT_FALSE(world.FindObjectsOfType<ConveyorBelt>().empty());
  EXPECT_FALSE(world.FindObjectsOfType<ObjectMove2Point>().empty());
  EXPECT_FALSE(world.FindObjectsOfType<ObstacleRotateLoop>().empty());
  EXPECT_FALSE(Tagged("ObstacleBouncing").empty());
}

// A bot jumps one unit before the far edge of its ground; every gap along the course must be
// short enough to clear and followed by ground that catches the jump with room to spare.
TEST_F(Race2Course, EveryGapIsClearedAndItsLandingCatchesTheJump) {
  std::vector<Stretch> ground = GroundAlongTheMiddle();
  ASSERT_GE(ground.size(), 2u);
  const float landingPastEdge = kJumpReach - kEdgeDistance;
  for (size_t i = 1; i < ground.size(); ++i) {
    const float gap = ground[i].minZ - ground[i - 1].maxZ;
    EXPECT_LE(gap, 5) << "gap at z " << ground[i - 1].maxZ;
    EXPECT_GE(ground[i].maxZ - ground[i - 1].maxZ, landingPastEdge + 4) << "landing after z " << ground[i - 1].maxZ;
  }
}

// A bot that jumps past its destination turns back for it; near a gap that walk back ends in the
// water, so no destination waits within a jump's reach before one.
TEST_F(Race2Course, NoDestinationWaitsWithinAJumpBeforeAGap) {
  std::vector<Stretch> ground = GroundAlongTheMiddle();
  for (qv::GameObject* destination : Tagged("Destination")) {
    const float z = destination->transform().position().z;
    for (size_t i = 0; i + 1 < ground.size(); ++i) {
      const float edge = ground[i].maxZ;
      EXPECT_FALSE(z < edge && z > edge - kJumpReach)
          << destination->transform().parent()->gameObject().name() << " at z " << z << " before the gap at " << edge;
    }
  }
}

TEST_F(Race2Course, EveryJumpToTheNextDestinationLandsWithRoomToRun) {
  const DestinationManager* registry = world.FindObjectOfType<DestinationManager>();
  ASSERT_NE(registry, nullptr);
  const float forward =
      CourseJumps::PrefabJumpForwardSpeed(QV_SOURCE_DIR "/assets/prefabs/bots/Race2Bot.json", "Race2AIController");
  CourseJumps jumps(world, Tuning(), forward);
  EXPECT_THAT(jumps.Problems(registry->Destinations), IsEmpty());
}

}  // namespace
}  // namespace quorvix::test
