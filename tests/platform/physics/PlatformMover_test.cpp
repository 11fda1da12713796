/*
 * Tests how a moving platform affects a character: it carries a rider, turns it, passes on its
 * speed and pushes it aside. Small controllers change a platform's goal pose each step, the mover
 * applies that to its body, and WalkController records and drives the rider. Most platforms stand
 * at z 20, beyond a floor shrunk to one unit each way, so a lost rider finds nothing else to stand
 * on. The first steps let the character land, and measurements start after that.
 */
#include "platform/physics/PlatformMover.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MotorTestScene.h"
#include "platform/physics/MoverController.h"

namespace qv::test {
namespace {

class Spin : public MoverController {
 public:
  explicit Spin(float degreesPerSecond) : degreesPerSecond_(degreesPerSecond) {}
  void UpdateMovement(Vec3&, Quat& goalRotation, float deltaTime) override {
    // Multiplying from the left turns about the world's up axis whatever the platform's present
    // rotation. At 90 degrees a second one step adds 1.8 degrees.
    goalRotation = AngleAxis(degreesPerSecond_ * deltaTime, axis::up) * goalRotation;
  }

 private:
  float degreesPerSecond_;
};

class Shuttle : public MoverController {
 public:
  explicit Shuttle(Vec3 velocity) : velocity_(velocity) {}
  void UpdateMovement(Vec3& goalPosition, Quat&, float deltaTime) override { goalPosition += velocity_ * deltaTime; }

 private:
  Vec3 velocity_;
};

TEST(PlatformMover, RotatingPlatformCarriesAndTurnsTheCharacter) {
  MotorScene scene(Vec3(1, 0.5f, 1));
  BodyId disc = scene.AddBox(Vec3(0, -10.25f, 0), Vec3(4, 0.25f, 4));
  // Placed before the mover is created, so the mover starts from this pose. The top is then at y
  // 0.5, and the character starts 0.01 above it.
  scene.world.SetPose(disc, Vec3(0, 0.25f, 20), kIdentity);
  PlatformMover mover(scene.world, disc);
  Spin spin(90);
  mover.SetController(&spin);
  auto motor = scene.AddCharacter(Vec3(2, 0.51f, 20));
  WalkController controller(*motor);
  scene.Run(5);
  ASSERT_EQ(motor->GroundingStatus().groundBody, disc);
  // Taken from the axis of the disc, so a quarter turn of this offset gives the rider's expected
  // place. The height is part of it and is unchanged by a turn about up.
  Vec3 startOffset = motor->TransientPosition() - Vec3(0, 0, 20);
  Vec3 startForward = motor->CharacterForward();
  scene.Run(50);  // a quarter turn
  Quat quarter = AngleAxis(90, axis::up);
  Vec3 expected = Vec3(0, 0, 20) + quarter * startOffset;
  EXPECT_NEAR(Distance(motor->TransientPosition(), expected), 0.f, 0.05f);
  EXPECT_NEAR(glm::dot(motor->CharacterForward(), quarter * startForward), 1.f, 1e-3f);
  EXPECT_NEAR(glm::dot(motor->CharacterUp(), axis::up), 1.f, 1e-4f);
  EXPECT_TRUE(motor->GroundingStatus().isStableOnGround);
}

TEST(PlatformMover, ShuttleCarriesTheCharacterInTheSameStep) {
  MotorScene scene(Vec3(1, 0.5f, 1));
  BodyId deck = scene.AddBox(Vec3(0, 0.25f, 20), Vec3(2, 0.25f, 2));
  PlatformMover mover(scene.world, deck);
  Shuttle shuttle(Vec3(2, 0, 0));
  mover.SetController(&shuttle);
  auto motor = scene.AddCharacter(Vec3(0, 0.51f, 20));
  WalkController controller(*motor);
  scene.Run(5);
  ASSERT_EQ(motor->GroundingStatus().groundBody, deck);
  float deckBefore = scene.world.Position(deck).x;
  float characterBefore = motor->TransientPosition().x;
  scene.Run(1);
  EXPECT_NEAR(scene.world.Position(deck).x - deckBefore, 0.04f, 1e-5f);
  // One step of 2 * 0.02 = 0.04 must show in the rider too; lagging a step behind would show up as
  // an error here.
  EXPECT_NEAR(motor->TransientPosition().x - characterBefore, 0.04f, 1e-4f);
  scene.Run(40);
  // The single step above plus these forty: 2 * 41 * 0.02 = 1.64.
  EXPECT_NEAR(motor->TransientPosition().x - characterBefore, 2 * 41 * kStep, 0.01f);
  EXPECT_NEAR(Distance(mover.velocity(), Vec3(2, 0, 0)), 0.f, 1e-3f);
}

TEST(PlatformMover, JumpingOffKeepsThePlatformMotion) {
  MotorScene scene(Vec3(1, 0.5f, 1));
  BodyId deck = scene.AddBox(Vec3(0, 0.25f, 20), Vec3(4, 0.25f, 4));
  PlatformMover mover(scene.world, deck);
  Shuttle shuttle(Vec3(3, 0, 0));
  mover.SetController(&shuttle);
  auto motor = scene.AddCharacter(Vec3(0, 0.51f, 20));
  WalkController controller(*motor);
  scene.Run(5);
  controller.jumpRequested = true;
  scene.Run(2);
  // The controller has no move set and only adds upward speed, so the 3 along x can only come from
  // the deck.
  EXPECT_NEAR(motor->BaseVelocity().x, 3.f, 0.01f);
}

// A belt slat: it travels along, and when told it is put back at the start of its run and travels
// on from there in the same step.
class Slat : public MoverController {
 public:
  Slat(PlatformMover& mover, Vec3 velocity) : mover_(mover), velocity_(velocity) {}
  std::optional<Vec3> putBackAt;
  void UpdateMovement(Vec3& goalPosition, Quat& goalRotation, float deltaTime) override {
    // Done once per request: the reset keeps later steps travelling on from there.
    if (putBackAt) {
      mover_.SetPositionAndRotation(*putBackAt, goalRotation);
      // The goal passed in was worked out before the placement. Left alone, it would send the
      // platform straight back to where it came from.
      goalPosition = *putBackAt;
      putBackAt.reset();
    }
    goalPosition += velocity_ * deltaTime;
  }

 private:
  PlatformMover& mover_;
  Vec3 velocity_;
};

struct JumpCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture and get all they need as
  // arguments.
  void (*jump)(PhysicsWorld& world, PlatformMover& mover, Slat& slat, Vec3 to);
  bool carries;
};

class PlatformMoverJump : public testing::TestWithParam<JumpCase> {};

// The rider of a platform that jumps 0.5 (moved) or 30 units (placed) along x in one step: only a
// motion carries it; a placement leaves it where it stood, with the speed the platform had.
TEST_P(PlatformMoverJump, OnlyAMotionCarriesTheRider) {
  MotorScene scene(Vec3(1, 0.5f, 1));
  BodyId deck = scene.AddBox(Vec3(0, 0.25f, 20), Vec3(4, 0.25f, 4));
  PlatformMover mover(scene.world, deck);
  Slat slat(mover, Vec3(2, 0, 0));
  mover.SetController(&slat);
  auto motor = scene.AddCharacter(Vec3(0, 0.51f, 20));
  WalkController controller(*motor);
  scene.Run(5);
  ASSERT_EQ(motor->GroundingStatus().groundBody, deck);
  Vec3 before = motor->TransientPosition();
  // The short jump keeps the rider above the deck, which reaches 4 units each way; the long one
  // takes the deck away entirely.
  float jump = GetParam().carries ? 0.5f : 30.f;
  GetParam().jump(scene.world, mover, slat, scene.world.Position(deck) + Vec3(jump, 0, 0));
  scene.Run(1);
  float travelled = motor->TransientPosition().x - before.x;
  if (GetParam().carries) {
    // The deck still makes its normal travel in that step: 0.5 + 0.04 = 0.54.
    EXPECT_NEAR(travelled, jump + 2 * kStep, 1e-3f);
    EXPECT_EQ(motor->GroundingStatus().groundBody, deck);
    return;
  }
  EXPECT_NEAR(travelled, 0.f, 1e-3f);
  scene.Run(10);
  EXPECT_FALSE(motor->GroundingStatus().foundAnyGround);
  // Had the placement counted as motion, 30 units in one step would have read as 1500 units a
  // second.
  EXPECT_NEAR(motor->BaseVelocity().x, 2.f, 1e-3f);  // the motion it had before the jump
  EXPECT_NEAR(motor->BaseVelocity().z, 0.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, PlatformMoverJump,
    testing::Values(
        JumpCase{"MovedThroughTheWorld",
                 [](PhysicsWorld& world, PlatformMover& mover, Slat&, Vec3 to) {
                   // Goes to the body directly, yet the mover has to carry on from the new place
                   // for the distance to add up.
                   world.Move(mover.body(), to, mover.rotation());
                 },
                 true},
        JumpCase{"PlacedThroughTheWorld",
                 [](PhysicsWorld& world, PlatformMover& mover, Slat&, Vec3 to) {
                   world.SetPose(mover.body(), to, mover.rotation());
                 },
                 false},
        JumpCase{"PlacedByItsMover",
                 [](PhysicsWorld&, PlatformMover& mover, Slat&, Vec3 to) {
                   mover.SetPositionAndRotation(to, mover.rotation());
                 },
                 false},
        JumpCase{"PutBackByItsControllerInTheStep",
                 [](PhysicsWorld&, PlatformMover&, Slat& slat, Vec3 to) { slat.putBackAt = to; }, false}),
    [](const testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

TEST(PlatformMover, PushesCharactersOutOfItsWay) {
  MotorScene scene;
  // Reaches from y 0.3 to 0.9, so it clears the floor and meets the lower part of the capsule.
  BodyId bar = scene.AddBox(Vec3(-2, 0.6f, 0), Vec3(0.3f, 0.3f, 3));
  PlatformMover mover(scene.world, bar);
  Shuttle shuttle(Vec3(4, 0, 0));
  mover.SetController(&shuttle);
  auto motor = scene.AddCharacter(Vec3(0, 0.01f, 0));
  WalkController controller(*motor);
  scene.Run(50);
  // After a second the bar is near x 2. Its half width 0.3 and the capsule's radius 0.5 put the
  // character at about 2.8, with 0.1 of slack; unpushed it would still be at 0.
  EXPECT_GT(motor->TransientPosition().x, scene.world.Position(bar).x + 0.3f + 0.5f - 0.1f);
}

}  // namespace
}  // namespace qv::test
