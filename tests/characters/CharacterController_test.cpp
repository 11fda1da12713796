/*
 * Checks the player's controller from three sides: the order in which the motor calls it, the
 * camera that follows it, and the knock-over by a spinner. For the order, a recorder takes the
 * controller's place in the motor for one physics step, notes each callback and passes it on, so
 * the character behaves as usual. The camera and spinner tests are parameterised: a case supplies
 * the geometry and the expected outcome, and one test body runs them all. Each test adds the
 * registry before the player and lets some frames pass before it measures.
 */
#include "characters/CharacterController.h"

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "characters/ExampleCharacterCamera.h"
#include "platform/physics/Collider.h"

namespace quorvix::test {
namespace {

// Forwards every motor callback to the player's controller and writes down its name.
class RecordingCallbacks : public qv::MotorDriverCallbacks {
 public:
  // Keeps a reference and no copy, so the controller must outlive the recorder.
  explicit RecordingCallbacks(CharacterController& controller) : controller_(controller) {}

  // Callback names in the order of arrival, with runs of the same name folded into one entry.
  std::vector<std::string> calls;

  void BeforeCharacterUpdate(float deltaTime) override {
    Record("BeforeCharacterUpdate");
    controller_.BeforeCharacterUpdate(deltaTime);
  }
  // The rotation is passed on by reference, so what the controller writes reaches the motor.
  // UpdateVelocity and the stability reports work the same way.
  void UpdateRotation(qv::Quat& rotation, float deltaTime) override {
    Record("UpdateRotation");
    controller_.UpdateRotation(rotation, deltaTime);
  }
  void UpdateVelocity(qv::Vec3& velocity, float deltaTime) override {
    Record("UpdateVelocity");
    controller_.UpdateVelocity(velocity, deltaTime);
  }
  void PostGroundingUpdate(float deltaTime) override {
    Record("PostGroundingUpdate");
    controller_.PostGroundingUpdate(deltaTime);
  }
  void AfterCharacterUpdate(float deltaTime) override {
    Record("AfterCharacterUpdate");
    controller_.AfterCharacterUpdate(deltaTime);
  }
  // The controller's own answer has to go back to the motor; a fixed value would change what the
  // sweep collides with and so the callbacks that follow.
  bool IsColliderValidForCollisions(qv::Collider& collider) override {
    Record("IsColliderValidForCollisions");
    return controller_.IsColliderValidForCollisions(collider);
  }
  void OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                   const qv::HitStabilityReport& report) override {
    Record("OnGroundHit");
    controller_.OnGroundHit(collider, normal, point, report);
  }
  void OnMovementHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point, qv::HitStabilityReport& report) override {
    Record("OnMovementHit");
    controller_.OnMovementHit(collider, normal, point, report);
  }
  void ProcessHitStabilityReport(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point, qv::Vec3 position,
                                 qv::Quat rotation, qv::HitStabilityReport& report) override {
    Record("ProcessHitStabilityReport");
    controller_.ProcessHitStabilityReport(collider, normal, point, position, rotation, report);
  }
  void OnDiscreteCollisionDetected(qv::Collider& collider) override {
    Record("OnDiscreteCollisionDetected");
    controller_.OnDiscreteCollisionDetected(collider);
  }

 private:
  // Repeats of one callback in a row count once: the sweep may ask several times.
  void Record(const std::string& name) {
    // Only neighbours are folded: A, A, B, A is stored as A, B, A, so a callback that returns
    // later in the step still shows up.
    if (calls.empty() || calls.back() != name) calls.push_back(name);
  }

  CharacterController& controller_;
};

TEST_F(PlayerOnCourse, TheMotorCallsTheControllerInItsFixedOrderEachPhysicsStep) {
  AddRegistry(Map::Hexagon);
  ExamplePlayer& player = AddPlayer({0, 0, 0});
  qv::Input::state().PressKey(qv::KeyCode::W);
  Frames(0.1f);  // scene start done, running on the floor
  CharacterController& character = *player.Character;
  RecordingCallbacks recorder(character);
  // The swap comes after the warm-up frames, so the list holds the callbacks of exactly one step.
  character.Motor->SetController(&recorder);
  world.Step(0.02f);
  // The recorder is a local and dies before the fixture's world, so the motor must be given its
  // real controller back or it would keep a dangling pointer.
  character.Motor->SetController(&character);

  // The sweep sits between the velocity update and the grounding update; standing on the floor it
  // reports the ground and the floor's touching overlap.
  const std::vector<std::string> expected = {"BeforeCharacterUpdate",
                                             "UpdateRotation",
                                             "UpdateVelocity",
                                             "IsColliderValidForCollisions",
                                             "ProcessHitStabilityReport",
                                             "OnGroundHit",
                                             "OnDiscreteCollisionDetected",
                                             "PostGroundingUpdate",
                                             "AfterCharacterUpdate"};
  // Comparing the whole list catches a missing, extra or misplaced callback alike.
  EXPECT_EQ(recorder.calls, expected);
}

// One wall and the camera state expected with it. The distances are a range, since where the
// camera settles depends on the geometry.
struct CameraCase {
  std::string name;
  float wallHeight;  // 0: no wall; a wall stands 3 behind the player
  bool obstructed;
  float minDistance;
  float maxDistance;
};

class CameraBehindThePlayer : public PlayerOnCourse, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraBehindThePlayer, LooksOverOrPullsInWhenGeometryHidesThePlayer) {
  AddRegistry(Map::Hexagon);
  const float height = GetParam().wallHeight;
  // The box is centred at height / 2 - 1, so it reaches from y -1, below the floor's top, up to
  // height - 1. Height 4 gives a top at y 3, height 30 a top at y 29.
  if (height > 0) AddBox("Wall", {0, height / 2 - 1, -3}, {20, height, 0.5f});
  ExamplePlayer& player = AddPlayer({0, 0, 0});
  auto& camera = world.CreateObject("Camera").AddComponent<ExampleCharacterCamera>();
  // The camera is assigned before the first frame, so the player has it from the start of its
  // updates.
  player.CharacterCamera = &camera;
  // Half a second lets the camera settle before its distance is read.
  Frames(0.5f);
  EXPECT_EQ(camera.IsObstructed(), GetParam().obstructed);
  EXPECT_GE(camera.CurrentDistance(), GetParam().minDistance);
  EXPECT_LE(camera.CurrentDistance(), GetParam().maxDistance);
  EXPECT_LT(camera.transform().position().z, 0) << "behind the player, who faces +z";
}

// The low wall expects the same 6 units as open ground, which shows that the camera sees over it
// and is not pulled in. The tall one can't be looked over, so the distance must shrink. GoogleTest
// builds the test names from the lambda, so case names need to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Walls, CameraBehindThePlayer,
                         ::testing::Values(CameraCase{"OpenGround", 0, false, 5.9f, 6.1f},
                                           CameraCase{"LowWallLookedOver", 4, false, 5.9f, 6.1f},
                                           CameraCase{"TallWallBehind", 30, true, 1.5f, 4.5f}),
                         [](const ::testing::TestParamInfo<CameraCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quorvix::test

namespace quorvix::test {
namespace {

// One side to be hit from. The push should lead away from the spinner, so pushSign is the opposite
// of spinnerZ's sign.
struct SpinnerCase {
  std::string name;
  float spinnerZ;   // relative to the player, who faces +z
  float pushSign;   // direction of the push along z
};

class SpinnerHitsThePlayer : public PlayerOnCourse, public ::testing::WithParamInterface<SpinnerCase> {};

TEST_P(SpinnerHitsThePlayer, KnocksOverAndPushesOnceWithinThreeSeconds) {
  AddRegistry(Map::Hexagon);
  ExamplePlayer& player = AddPlayer({0, 0, 0});
  Frames(0.2f);
  CharacterController& character = *player.Character;
  // The spinner is created right beside a player who is already standing, so the hit happens
  // within the next few frames and needs no moving obstacle.
  AddBox("Spinner", {0, 1, GetParam().spinnerZ}, {2, 1, 0.6f}, "Spinner");
  Frames(0.1f);
  EXPECT_TRUE(character.fallDown);
  EXPECT_TRUE(character.contact);
  float pushed = character.transform().position().z;
  // Multiplying by the sign lets one check serve both sides: a player pushed to z -0.5 from the
  // front gives -0.5 * -1 = 0.5.
  EXPECT_GT(pushed * GetParam().pushSign, 0.2f);
  // A knock-over sets this time, so an unchanged value a second later means that no second one
  // took place.
  const float nextFallTime = character.nextFallTime;
  Frames(1);
  EXPECT_FLOAT_EQ(character.nextFallTime, nextFallTime) << "no second knock-over within 3 s";
  // That makes about 3.6 s since the spinner appeared, past the three-second window, so both flags
  // must have cleared.
  Frames(2.5f);
  EXPECT_FALSE(character.fallDown);
  EXPECT_FALSE(character.contact);
}

INSTANTIATE_TEST_SUITE_P(Sides, SpinnerHitsThePlayer,
                         ::testing::Values(SpinnerCase{"InFront", 0.6f, -1}, SpinnerCase{"Behind", -0.6f, 1}),
                         [](const ::testing::TestParamInfo<SpinnerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quorvix::test
