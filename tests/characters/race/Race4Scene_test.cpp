#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/CourseScene.h"
#include "characters/destination/DestinationManager.h"
#include "characters/obstacles/CylinderRollingSpawner.h"
#include "characters/obstacles/ObjectRotateAroundAxis.h"
#include "characters/obstacles/ObstacleRotateLoop.h"
#include "characters/race/RaceBots.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MotorController.h"
#include "platform/physics/PhysicsSystem.h"

namespace quorvix::test {
namespace {

using ::testing::IsEmpty;

TEST(Race4Scene, ReadsCleanly) { EXPECT_THAT(CourseProblems("Race4"), IsEmpty()); }

class Race4Course : public CourseScene {
 protected:
  void SetUp() override {
    LoadCourse("Race4");
    registry = DestinationManager::Instance();
  }

  qv::Vec3 At(int index) { return registry->getPosWithIndex(index); }

  // Whether the course object at the path carries the component that moves it.
  template <typename Kind>
  bool Driven(const char* path) {
    qv::GameObject* course = world.Find("Course");
    qv::Transform* found = course ? course->transform().Find(path) : nullptr;
    return found && found->gameObject().GetComponent<Kind>() != nullptr;
  }

  DestinationManager* registry = nullptr;
};

TEST_F(Race4Course, IsTheRace4MapWithItsOwnStrategy) {
  ASSERT_THAT(errors, IsEmpty());
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->currentMap, Map::Race4);
  EXPECT_NE(dynamic_cast<Race4DestGetter*>(registry->DestGetFunc.Get()), nullptr);
}

TEST_F(Race4Course, StartsWideEnoughForTheSpawnGrid) {
  qv::GameObject* start = world.FindWithTag("StartingGround");
  ASSERT_NE(start, nullptr);
  // Round 1 puts 8 columns and 7 rows over the starting ground's collider.
  qv::Bounds ground = start->GetComponent<qv::Collider>()->bounds();
  EXPECT_GE(ground.Size().x / 7, 1.3f);
  EXPECT_GE(ground.Size().z / 6, 1.3f);
}

TEST_F(Race4Course, FinishesAtARunOfFortyFiveToSeventyFiveSeconds) {
  ASSERT_GE(registry->Destinations.size(), 20u);
  DestinationsInRows();
  // The finish is the farthest destination; the winding adds to the straight distance.
  const float finishZ = registry->GetFinishPos().z;
  for (int i = 0; i < registry->GetLastIndex(); ++i) EXPECT_LE(At(i).z, finishZ) << "destination " << i;
  EXPECT_GT(finishZ, 380);
  EXPECT_LT(finishZ, 480);
}

// The strategy only looks twelve entries ahead of the bot's index: wherever a bot arrives, a
// destination further on must lie in that window, or it would be sent back to the start.
TEST_F(Race4Course, EveryDestinationHasOneFurtherOnWithinTheWindow) {
  const int last = registry->GetLastIndex();
  const float finishZ = registry->GetFinishPos().z;
  for (int i = 0; i <= last; ++i) {
    if (At(i).z >= finishZ - 0.5f) continue;
    bool ahead = false;
    for (int j = i + 1; j <= std::min(last, i + 11); ++j) ahead = ahead || At(j).z > At(i).z + 1.5f;
    EXPECT_TRUE(ahead) << "nothing ahead of destination " << i;
  }
}

TEST_F(Race4Course, EveryCheckpointResumesAheadOfItsPad) {
  int checkpoints = 0;
  for (qv::GameObject* checkpoint : Tagged("CheckPoint")) {
    if (checkpoint->GetComponent<qv::Collider>()) continue;
    ++checkpoints;
    qv::Transform* pad = checkpoint->transform().Find("Pad");
    ASSERT_NE(pad, nullptr) << checkpoint->name();
    EXPECT_TRUE(pad->gameObject().CompareTag("CheckPoint"));
    // A respawn lands 2 units inside the pad's box, so the pad must be wider and deeper than that.
    qv::Bounds box = pad->gameObject().GetComponent<qv::Collider>()->bounds();
    EXPECT_GT(box.Size().x, 8);
    EXPECT_GT(box.Size().z, 8);
    const qv::Vec3 where = checkpoint->transform().position();
    const bool paired = std::any_of(registry->checkPointDestinations.begin(), registry->checkPointDestinations.end(),
                                    [&](const CheckPointDestination& pair) { return pair.position == where; });
    EXPECT_TRUE(paired) << checkpoint->name();
    EXPECT_GT(At(registry->GetCheckPointIndex(where)).z, where.z) << checkpoint->name();
  }
  EXPECT_GE(checkpoints, 4);
}

TEST_F(Race4Course, CarriesTheObstaclesOfItsSections) {
  EXPECT_FALSE(Tagged("Obstacle").empty());
  EXPECT_FALSE(Tagged("ObstacleBouncing").empty());
  // The sweepers and the rolling slope are driven by their own components.
  EXPECT_TRUE(Driven<ObjectRotateAroundAxis>("Beams/Spinner 1/Rotor"));
  EXPECT_TRUE(Driven<ObstacleRotateLoop>("Beams/Gate 1/Arm"));
  EXPECT_TRUE(Driven<ObstacleRotateLoop>("Winding/Pendulum 1/Pivot"));
  EXPECT_TRUE(Driven<CylinderRollingSpawner>("Rolling/Roller Spawner 1"));
  EXPECT_TRUE(Driven<ObjectRotateAroundAxis>("High Road/Windmill 1/Rotor"));
}

// Walks a bot-sized capsule straight at a point at the bots' speed, without jumping.
class StraightWalker : public qv::MotorController {
 public:
  StraightWalker(qv::CharacterMotor& motor, qv::Vec3 target) : motor_(motor), target_(target) {
    motor.SetController(this);
  }
  void UpdateVelocity(qv::Vec3& velocity, float deltaTime) override {
    const qv::GroundingReport& ground = motor_.GroundingStatus();
    if (!ground.isStableOnGround) {
      velocity += qv::Vec3(0, -30, 0) * deltaTime;
      return;
    }
    qv::Vec3 towards = target_ - motor_.TransientPosition();
    towards.y = 0;
    velocity = motor_.GetDirectionTangentToSurface(qv::Normalized(towards), ground.groundNormal) * 10.f;
  }
  float HorizontalDistance() const {
    qv::Vec3 apart = target_ - motor_.TransientPosition();
    return std::sqrt(apart.x * apart.x + apart.z * apart.z);
  }

 private:
  qv::CharacterMotor& motor_;
  qv::Vec3 target_;
};

struct WalkCase {
  const char* name;
  qv::Vec3 from;
  qv::Vec3 to;
};

class Race4RampSides : public Race4Course, public ::testing::WithParamInterface<WalkCase> {};

// On the bumper field a bot that steers at a point on or beside a ramp gets there: no ramp side
// stands as a wall too high to jump, no ramp hangs too low to pass under, and no pier blocks the
// lanes under the bridge. A bot reaches a destination 2.5 units away on the level.
TEST_P(Race4RampSides, ABotWalkingStraightGetsThere) {
  qv::PhysicsWorld& physics = qv::PhysicsSystem::Of(world).physics();
  qv::CharacterMotor motor(physics, qv::MotorSettings{}, GetParam().from);
  StraightWalker walker(motor, GetParam().to);
  for (int step = 0; step < 300 && walker.HorizontalDistance() >= 2.5f; ++step) physics.Step(0.02f);
  EXPECT_LT(walker.HorizontalDistance(), 2.5f) << "stopped at " << motor.TransientPosition().x << ", "
                                                << motor.TransientPosition().y << ", " << motor.TransientPosition().z;
}

INSTANTIATE_TEST_SUITE_P(
    BumperField, Race4RampSides,
    ::testing::Values(WalkCase{"FromTheApronOntoTheFieldRampHigh", {-5.2f, 5.5f, 346.5f}, {3, 4, 346.5f}},
                      WalkCase{"FromTheApronOntoTheFieldRamp", {-5.2f, 5.5f, 353}, {3, 2.1f, 353}},
                      WalkCase{"UnderTheBridgeToItsRamp", {-9, 1, 396}, {-9, 4.5f, 412}},
                      WalkCase{"BesideTheBridgeRampAcross", {-5, 1, 417}, {-9, 2, 417}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvix::test
