/*
 * Checks an obstacle that turns about its own up axis and grows faster as the scene goes on. The
 * shared GameManager holds it still through waitingForStart, but that flag does not stop the speed
 * from rising. Some tests step the world and read the mover, while others call UpdateMovement
 * directly to get the exact turn for a chosen time step.
 */
#include "characters/obstacles/RotatorPhysic.h"

#include "ObstacleWorld.h"
#include "core/GameManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsMover.h"

namespace quorvix {
namespace {

class RotatorPhysicTest : public ObstacleWorld {
 protected:
  RotatorPhysic& AddSpinner(float speed) {
    // The scope delays wake-up until the function returns, so the rotator starts with its
    // collider, mover and speed already in place.
    qv::World::ConstructionScope scope(world);
    qv::GameObject& bar = Object("Spinner");
    bar.transform().SetPosition(qv::Vec3(0, 1, 20));
    bar.AddComponent<qv::BoxCollider>().size = qv::Vec3(8, 0.5f, 1);
    bar.AddComponent<qv::PhysicsMover>();
    RotatorPhysic& rotator = bar.AddComponent<RotatorPhysic>();
    rotator.RotationSpeed = speed;
    return rotator;
  }

  GameManager& round = Object("GameManager").AddComponent<GameManager>();
};

TEST_F(RotatorPhysicTest, HoldsStillWhileTheRoundStarts) {
  RotatorPhysic& rotator = AddSpinner(30);
  round.waitingForStart = true;
  qv::Quat before = rotator.gameObject().transform().rotation();
  RunUntil(6);
  EXPECT_EQ(rotator.RotatorMover->rotation(), before);
  EXPECT_EQ(rotator.RotatorMover->position(), qv::Vec3(0, 1, 20));
}

// The speed gains 1 every 1.5 s from the start of the scene. One gain has happened by 1.6 s, and
// four by 6.1 s (at 1.5, 3, 4.5 and 6), which gives 34.
TEST_F(RotatorPhysicTest, SpeedsUpFromSceneStartEvenWhileHeld) {
  RotatorPhysic& rotator = AddSpinner(30);
  RunUntil(1.4);
  EXPECT_FLOAT_EQ(rotator.RotationSpeed, 30);
  RunUntil(1.6);
  EXPECT_FLOAT_EQ(rotator.RotationSpeed, 31);
  RunUntil(6.1);
  EXPECT_FLOAT_EQ(rotator.RotationSpeed, 34);
}

TEST_F(RotatorPhysicTest, TurnsAtFiftyDegreesPerSecondThirtySecondsIn) {
  RotatorPhysic& rotator = AddSpinner(30);
  RunUntil(5);
  round.waitingForStart = false;
  RunUntil(30.05);
  EXPECT_FLOAT_EQ(rotator.RotationSpeed, 50);
  qv::Vec3 position(0, 1, 20);
  qv::Quat rotation = qv::kIdentity;
  // By 30.05 s there have been 20 gains, so the speed is 30 + 20 = 50. A step of 0.02 s then turns
  // 50 * 0.02 = 1 degree.
  rotator.UpdateMovement(position, rotation, 0.02f);
  EXPECT_NEAR(Yaw(rotation), 1.f, 1e-3f);
  EXPECT_EQ(position, qv::Vec3(0, 1, 20));
}

TEST_F(RotatorPhysicTest, TurnsAboutItsOwnUpAxis) {
  RotatorPhysic& rotator = AddSpinner(90);
  round.waitingForStart = false;
  qv::Vec3 position(0);
  qv::Quat tilted = qv::Euler(90, 0, 0);  // its up now points along world -z or +z
  qv::Quat rotation = tilted;
  rotator.UpdateMovement(position, rotation, 1);
  qv::Vec3 ownUp = tilted * qv::axis::up;
  // Turning about the world's up axis would swing this tilted up vector away, so its staying put
  // shows that the axis is the object's own.
  EXPECT_NEAR(qv::Angle(rotation * qv::axis::up, ownUp), 0, 1e-3f);
  EXPECT_NEAR(qv::Angle(tilted, rotation), 90, 1e-2f);
}

TEST_F(RotatorPhysicTest, PlatformTurnsOnceTheRoundRuns) {
  RotatorPhysic& rotator = AddSpinner(30);
  round.waitingForStart = false;
  RunUntil(1);
  // 30 degrees per second for its first second, give or take the step under way.
  EXPECT_NEAR(qv::Angle(rotator.RotatorMover->rotation(), qv::kIdentity), 30, 1.5f);
}

}  // namespace
}  // namespace quorvix
