/*
 * Runs the character motor in small physics scenes and checks where the capsule ends up, what
 * ground it reports and which callbacks it makes. A test builds a MotorScene, adds a motor, ties a
 * WalkController to it, sets a wish such as move or jumpRequested, and steps the scene with Run.
 * Positions are those of the feet. The expected distances follow from 0.02 s steps, a 5 m/s walk
 * and a capsule of radius 0.5 and height 2.
 */
#include "platform/physics/CharacterMotor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "MotorTestScene.h"

namespace qv::test {
namespace {

TEST(CharacterMotor, FallsAndLandsStableWithoutSinking) {
  MotorScene scene;
  auto motor = scene.AddCharacter(Vec3(0, 3, 0));
  WalkController controller(*motor);
  // Two steps are 0.04 s, a drop of a few centimetres from 3 m. The whole fall takes about sqrt(2
  // * 3 / 30) = 0.45 s, so the 60 steps below leave ample time to settle.
  scene.Run(2);
  EXPECT_FALSE(motor->GroundingStatus().foundAnyGround);
  scene.Run(60);
  const GroundingReport& ground = motor->GroundingStatus();
  EXPECT_TRUE(ground.isStableOnGround);
  EXPECT_EQ(ground.groundBody, scene.floor);
  EXPECT_NEAR(glm::dot(ground.groundNormal, axis::up), 1.f, 1e-3f);
  // The feet rest the contact offset above the floor's top at y = 0, not on it.
  EXPECT_NEAR(motor->TransientPosition().y, motor->settings().contactOffset, 0.01f);
  EXPECT_LE(scene.Penetration(*motor, {scene.floor}), 0.005f);
  EXPECT_NEAR(motor->BaseVelocity().y, 0.f, 1e-3f);
}

// Controllers that respawn from BeforeCharacterUpdate read the step's start position afterwards.
class RespawnController : public WalkController {
 public:
  RespawnController(CharacterMotor& motor, Vec3 respawnAt) : WalkController(motor), motor_(motor), respawnAt_(respawnAt) {}
  void BeforeCharacterUpdate(float deltaTime) override {
    WalkController::BeforeCharacterUpdate(deltaTime);
    // Tests the step's start position, which the teleport itself must move: after SetPosition it
    // has to read the respawn point within this same callback.
    if (motor_.InitialSimulationPosition().y >= -5) return;
    motor_.SetPosition(respawnAt_, true);
    seenAfterRespawn = motor_.InitialSimulationPosition();
  }
  // Starts at zero, which differs from the respawn point used below, so the equality check also
  // fails if no respawn took place.
  Vec3 seenAfterRespawn{0};

 private:
  CharacterMotor& motor_;
  Vec3 respawnAt_;
};

TEST(CharacterMotor, TeleportInsideAStepMovesTheStepStart) {
  MotorScene scene;
  auto motor = scene.AddCharacter(Vec3(40, 3, 0));  // beside the floor: it falls
  RespawnController controller(*motor, Vec3(0, 1, 0));
  // Falling from 3 to -5 takes about 0.73 s, or 37 steps; the rest of the 120 leaves time to drop
  // from the respawn point and land.
  scene.Run(120);
  EXPECT_EQ(controller.seenAfterRespawn, Vec3(0, 1, 0));
  EXPECT_TRUE(motor->GroundingStatus().isStableOnGround);
  EXPECT_NEAR(motor->TransientPosition().x, 0.f, 0.01f);
}

struct SlopeCase {
  float degrees;
  bool walkable;
};

class CharacterMotorSlope : public testing::TestWithParam<SlopeCase> {};

TEST_P(CharacterMotorSlope, ClimbsOnlyStableSlopes) {
  const SlopeCase& slope = GetParam();
  MotorScene scene;
  // A long plank rising towards +z, its low edge buried in the floor at z = 2.
  float length = 12.f;
  float radians = slope.degrees * kDegToRad;
  // Puts the middle of the plank's low end at y = -0.25, z = 2. At 30 degrees the centre is (0,
  // 2.75, 7.2) and the top face begins at -0.25 + 0.25 * cos 30 = -0.03, below the floor, so the
  // walker meets a slope and no lip.
  Vec3 center(0, std::sin(radians) * length * 0.5f - 0.25f, 2.f + std::cos(radians) * length * 0.5f);
  // A negative turn about x lifts the +z end.
  BodyId ramp = scene.AddBox(center, Vec3(3, 0.25f, length * 0.5f), Vec3(-slope.degrees, 0, 0));
  auto motor = scene.AddCharacter(Vec3(0, 0.01f, 0));
  WalkController controller(*motor);
  controller.move = axis::forward;
  scene.Run(100);
  float height = motor->TransientPosition().y;
  if (slope.walkable) {
    EXPECT_GT(height, 2.f);
    EXPECT_TRUE(motor->GroundingStatus().isStableOnGround);
    EXPECT_EQ(motor->GroundingStatus().groundBody, ramp);
  } else {
    EXPECT_LT(height, 0.6f);
    EXPECT_LT(motor->TransientPosition().z, 2.5f);
  }
  EXPECT_LE(scene.Penetration(*motor, {scene.floor, ramp}), 0.02f);
}

// The cases lie on both sides of the motor's stable angle, which must be at least 50 and under 70
// degrees for them to hold.
INSTANTIATE_TEST_SUITE_P(Slopes, CharacterMotorSlope,
                         testing::Values(SlopeCase{30, true}, SlopeCase{50, true}, SlopeCase{70, false}));

TEST(CharacterMotor, SteepSlopeIsFoundButNotStoodOn) {
  MotorScene scene;
  BodyId slope = scene.AddBox(Vec3(0, 2, 0), Vec3(3, 0.25f, 6), Vec3(-70, 0, 0));
  auto motor = scene.AddCharacter(Vec3(0, 5, -1));
  WalkController controller(*motor);
  bool sawSteepGround = false;
  // Checked after each single step because the contact is passing: the capsule slides down the
  // slope and may then report the floor instead.
  for (int i = 0; i < 80; ++i) {
    scene.Run(1);
    const GroundingReport& ground = motor->GroundingStatus();
    if (ground.foundAnyGround && ground.groundBody == slope) {
      sawSteepGround = true;
      EXPECT_FALSE(ground.isStableOnGround);
    }
  }
  // Without this the test would pass even if the capsule never touched the slope.
  EXPECT_TRUE(sawSteepGround);
}

enum class Ledge { Box, TiltedBox, Cylinder, Mesh };

struct StepCase {
  float height;
  bool climbs;
  Ledge ledge = Ledge::Box;
  // In Euler degrees. Turning floor, ledge, character, walk and gravity together must leave the
  // result unchanged, which catches code that takes world y for up.
  Vec3 frameEuler{0};  // the whole scene turned: the character's up is frame * y
};

class CharacterMotorStep : public testing::TestWithParam<StepCase> {};

// A ledge whose near edge lies 2 m ahead of the character, its top at the given height.
ColliderShape LedgeShape(Ledge ledge, float height, Vec3& center, Quat& rotation) {
  rotation = kIdentity;
  switch (ledge) {
    case Ledge::Box:
      // A half length of 10 centred at z = 12 puts the near face at z = 2, and the base rests on
      // the floor.
      center = Vec3(0, height * 0.5f, 12);
      return ColliderShape::Box(Vec3(3, height * 0.5f, 10));
    case Ledge::TiltedBox:
      // Turned about the walking direction, so its top leans sideways and no face is along up.
      rotation = Euler(Vec3(0, 0, 6));
      // The box is one metre taller than the ledge and sunk by as much, so its tilted underside
      // stays below the floor. Above x = 0 the top is within a centimetre of the asked height.
      center = Vec3(0, height * 0.5f - 0.5f, 12);
      return ColliderShape::Box(Vec3(3, height * 0.5f + 0.5f, 10));
    case Ledge::Cylinder:
      // Radius 6 about z = 8 brings the curved side to z = 2 straight ahead of the walker.
      center = Vec3(0, height * 0.5f, 8);
      return ColliderShape::Cylinder(6, height);
    case Ledge::Mesh: {
      const float top = height;
      std::vector<Vec3> vertices{{-3, 0, 2}, {3, 0, 2}, {-3, top, 2}, {3, top, 2}, {-3, top, 22}, {3, top, 22}};
      center = Vec3(0);
      // An open shell: two triangles for the front wall and two for the top, with no back, sides
      // or base. The winding makes the front face -z, towards the walker, and the top face up;
      // keep that order when editing.
      return ColliderShape::TriangleMesh(vertices, {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5});
    }
  }
  // Each Ledge value returns inside the switch; this only gives the function a return on its last
  // path.
  return ColliderShape::Box(Vec3(1));
}

TEST_P(CharacterMotorStep, StepsUpOnlyLowLedgesWhateverItsUp) {
  const StepCase& step = GetParam();
  const Quat frame = Euler(step.frameEuler);
  MotorScene scene;
  scene.world.SetPose(scene.floor, frame * Vec3(0, -0.5f, 0), frame);
  BodyDesc desc;
  Vec3 center;
  Quat rotation;
  desc.shape = LedgeShape(step.ledge, step.height, center, rotation);
  desc.position = frame * center;
  desc.rotation = frame * rotation;
  BodyId ledge = scene.world.CreateBody(desc);
  auto motor = scene.AddCharacter(frame * Vec3(0, 0.01f, 0));
  // The motor takes its up from its rotation, so it has to be turned with the scene before the
  // first step.
  motor->SetRotation(frame);
  WalkController controller(*motor);
  controller.move = frame * axis::forward;
  controller.gravity = frame * Vec3(0, -30, 0);
  scene.Run(75);
  // Turns the result back into the unturned scene, so one set of limits serves each frame.
  const Vec3 position = Inverse(frame) * motor->TransientPosition();
  if (step.climbs) {
    EXPECT_NEAR(position.y, step.height, 0.1f);
    EXPECT_GT(position.z, 3.f);
    EXPECT_TRUE(motor->GroundingStatus().isStableOnGround);
  } else {
    EXPECT_LT(position.y, 0.05f);
    // Blocked, the capsule's axis stops one radius short of the edge: 2 - 0.5 = 1.5.
    EXPECT_NEAR(position.z, 2.f - motor->settings().capsuleRadius, 0.03f);
  }
  EXPECT_NEAR(glm::dot(motor->CharacterUp(), frame * axis::up), 1.f, 1e-3f);
  EXPECT_LE(scene.Penetration(*motor, {scene.floor, ledge}), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Ledges, CharacterMotorStep,
    testing::Values(StepCase{0.3f, true}, StepCase{0.45f, true}, StepCase{0.8f, false},
                    StepCase{0.3f, true, Ledge::TiltedBox}, StepCase{0.8f, false, Ledge::TiltedBox},
                    StepCase{0.3f, true, Ledge::Cylinder}, StepCase{0.8f, false, Ledge::Cylinder},
                    StepCase{0.3f, true, Ledge::Mesh}, StepCase{0.8f, false, Ledge::Mesh},
                    StepCase{0.3f, true, Ledge::Box, Vec3(35, 0, 20)}, StepCase{0.8f, false, Ledge::Box, Vec3(35, 0, 20)},
                    StepCase{0.3f, true, Ledge::TiltedBox, Vec3(0, 30, 90)},
                    StepCase{0.8f, false, Ledge::TiltedBox, Vec3(0, 30, 90)},
                    StepCase{0.3f, true, Ledge::Cylinder, Vec3(180, 0, 0)},
                    StepCase{0.3f, true, Ledge::Mesh, Vec3(-50, 10, 0)}));

TEST(CharacterMotor, SlidesAlongAWallInsteadOfStopping) {
  MotorScene scene;
  BodyId wall = scene.AddBox(Vec3(1.5f, 1.5f, 0), Vec3(0.5f, 1.5f, 20));  // face at x = 1
  auto motor = scene.AddCharacter(Vec3(0, 0.01f, 0));
  WalkController controller(*motor);
  controller.move = Normalized(Vec3(1, 0, 1));
  scene.Run(100);
  Vec3 position = motor->TransientPosition();
  // The wall's face at 1 less the radius of 0.5 puts the axis at x = 0.5. The lower limit shows
  // that it stays pressed to the wall and doesn't bounce away.
  EXPECT_LE(position.x, 0.5f + 0.02f);
  EXPECT_GE(position.x, 0.45f);
  // Along the wall at the projected speed, 5 * cos 45 m/s for 2 s, less the run-up.
  EXPECT_GT(position.z, 6.f);
  EXPECT_LE(scene.Penetration(*motor, {wall}), 0.005f);
}

TEST(CharacterMotor, StaysGroundedOverSmallBumps) {
  MotorScene scene;
  std::vector<BodyId> bodies{scene.floor};
  // Eight strips 8 cm high and 40 cm long, 1.2 m apart, from z = 1.5 to z = 9.9.
  for (int i = 0; i < 8; ++i) bodies.push_back(scene.AddBox(Vec3(0, 0.04f, 1.5f + i * 1.2f), Vec3(3, 0.04f, 0.2f)));
  auto motor = scene.AddCharacter(Vec3(0, 0.01f, 0));
  WalkController controller(*motor);
  controller.move = axis::forward;
  // Lets the character settle from its 1 cm start height before grounding is demanded at each
  // step.
  scene.Run(5);
  for (int i = 0; i < 100; ++i) {
    scene.Run(1);
    ASSERT_TRUE(motor->GroundingStatus().isStableOnGround) << "airborne at step " << i;
  }
  // Past z = 9 it has crossed seven strips, the seventh ending at 8.7 + 0.2 = 8.9.
  EXPECT_GT(motor->TransientPosition().z, 9.f);
  EXPECT_LE(scene.Penetration(*motor, bodies), 0.01f);
}

TEST(CharacterMotor, JumpLeavesTheGroundAndLandsAgain) {
  MotorScene scene;
  auto motor = scene.AddCharacter(Vec3(0, 0.01f, 0));
  WalkController controller(*motor);
  scene.Run(5);
  ASSERT_TRUE(motor->GroundingStatus().isStableOnGround);
  controller.jumpRequested = true;
  scene.Run(1);
  EXPECT_FALSE(motor->GroundingStatus().foundAnyGround);
  // The step that leaves the ground still keeps the previous report, which is how a take-off can
  // be told from a longer fall.
  EXPECT_TRUE(motor->LastGroundingStatus().isStableOnGround);
  float peak = 0;
  // Stays -1 if the character never lands, which fails the lower limit below.
  int landedAfter = -1;
  for (int i = 0; i < 100 && landedAfter < 0; ++i) {
    scene.Run(1);
    peak = std::max(peak, motor->TransientPosition().y);
    if (motor->GroundingStatus().isStableOnGround) landedAfter = i + 1;
  }
  // v^2 / 2g with 10 m/s and 30 m/s^2, less one step of discretisation.
  EXPECT_NEAR(peak, 100.f / 60.f, 0.15f);
  // The flight lasts 2 * 10 / 30 = 0.67 s, about 33 steps, and the limits leave room on both
  // sides.
  EXPECT_GT(landedAfter, 25);
  EXPECT_LT(landedAfter, 45);
  EXPECT_NEAR(motor->TransientPosition().y, motor->settings().contactOffset, 0.01f);
}

TEST(CharacterMotor, ForceUngroundSuspendsSnappingForItsDuration) {
  MotorScene scene;
  auto motor = scene.AddCharacter(Vec3(0, 0.01f, 0));
  WalkController controller(*motor);
  scene.Run(3);
  // 0.1 s is five steps of 0.02 s, the number the loop checks. The character rests at floor
  // height, so only the suspension keeps ground from being found.
  motor->ForceUnground(0.1f);
  for (int i = 0; i < 5; ++i) {
    scene.Run(1);
    EXPECT_FALSE(motor->GroundingStatus().foundAnyGround) << i;
  }
  scene.Run(3);
  EXPECT_TRUE(motor->GroundingStatus().isStableOnGround);
}

TEST(CharacterMotor, CapsulesBlockEachOther) {
  MotorScene scene;
  auto walker = scene.AddCharacter(Vec3(0, 0.01f, 0));
  auto stander = scene.AddCharacter(Vec3(0, 0.01f, 4));
  WalkController walking(*walker);
  WalkController standing(*stander);
  walking.move = axis::forward;
  float closest = 10;
  for (int i = 0; i < 100; ++i) {
    scene.Run(1);
    closest = std::min(closest, Distance(walker->TransientPosition(), stander->TransientPosition()));
  }
  // The lower limit is the sum of two radii; the upper one shows the walker did reach the other
  // character.
  EXPECT_GE(closest, 2 * 0.5f - 0.01f);
  EXPECT_LT(closest, 1.1f);
  EXPECT_LE(scene.Penetration(*walker, {stander->body()}), 0.005f);
  EXPECT_NE(std::find(walking.movementHits.begin(), walking.movementHits.end(), stander->body()),
            walking.movementHits.end());
}

// Spheres and upright capsules meet the capsule through exact answers: it stops where the two
// surfaces touch, side on or with either rounded end, and sinks into neither.
struct RoundObstacleCase {
  const char* name;
  ColliderShape shape;
  Vec3 center;
  float stopsAtZ;  // the walker's feet, walking along +z from the origin
};

// Without it GoogleTest would print the parameter as raw bytes in its messages.
void PrintTo(const RoundObstacleCase& c, std::ostream* out) { *out << c.name; }

class CharacterMotorRoundObstacle : public testing::TestWithParam<RoundObstacleCase> {};

TEST_P(CharacterMotorRoundObstacle, StopsWhereTheSurfacesTouch) {
  const RoundObstacleCase& c = GetParam();
  MotorScene scene;
  BodyDesc desc;
  desc.shape = c.shape;
  desc.position = c.center;
  BodyId obstacle = scene.world.CreateBody(desc);
  auto walker = scene.AddCharacter(Vec3(0, 0.01f, 0));
  WalkController walking(*walker);
  walking.move = axis::forward;
  float deepest = 0;
  for (int i = 0; i < 120; ++i) {
    scene.Run(1);
    // Taken after each step, since a brief sinking on impact could be gone by the end.
    deepest = std::max(deepest, scene.Penetration(*walker, {obstacle}));
  }
  EXPECT_NEAR(walker->TransientPosition().z, c.stopsAtZ, 0.02f);
  EXPECT_NEAR(walker->TransientPosition().x, 0, 1e-4f);
  EXPECT_LE(deepest, 0.001f);
  EXPECT_NE(std::find(walking.movementHits.begin(), walking.movementHits.end(), obstacle), walking.movementHits.end());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CharacterMotorRoundObstacle,
    testing::Values(
        // Side on: the centres one radius sum apart.
        RoundObstacleCase{"SphereAtWaist", ColliderShape::Sphere(0.5f), Vec3(0, 1.01f, 3), 2.f},
        RoundObstacleCase{"UprightPillar", ColliderShape::Capsule(0.3f, 4), Vec3(0, 2, 3), 2.2f},
        // Against the upper rounded end: 0.9 between the sphere's centre and the top sphere's, 0.3 of it upwards.
        RoundObstacleCase{"SphereOverhead", ColliderShape::Sphere(0.4f), Vec3(0, 1.81f, 3),
                          3 - std::sqrt(0.9f * 0.9f - 0.3f * 0.3f)}),
    [](const testing::TestParamInfo<RoundObstacleCase>& info) { return std::string(info.param.name); });

// A character is no platform: the one standing on its head is neither carried by its run or its
// respawn nor thrown by that motion when it jumps off.
struct RiderCase {
  const char* name;
  // A plain function pointer, so the lambdas given below can't capture anything.
  void (*moveCarrier)(CharacterMotor& carrier, WalkController& walking);
};

class CharacterMotorRider : public testing::TestWithParam<RiderCase> {};

TEST_P(CharacterMotorRider, IsNotCarriedByTheCharacterUnderIt) {
  MotorScene scene;
  auto carrier = scene.AddCharacter(Vec3(0, 0.01f, 0));
  // The carrier's head is at 0.01 + 2 = 2.01, so the rider starts 2 cm above it and settles during
  // the first ten steps.
  auto rider = scene.AddCharacter(Vec3(0, 2.03f, 0));
  WalkController walking(*carrier);
  WalkController riding(*rider);
  scene.Run(10);
  ASSERT_EQ(rider->GroundingStatus().groundBody, carrier->body());
  ASSERT_TRUE(rider->GroundingStatus().isStableOnGround);
  const Vec3 start = rider->TransientPosition();

  GetParam().moveCarrier(*carrier, walking);
  scene.Run(2);
  // The jump comes while the carrier has just moved, the moment at which its motion could be added
  // to the rider's velocity.
  riding.jumpRequested = true;
  scene.Run(3);
  // Only sideways motion counts, as the jump changes the height. Carried along, the rider would
  // shift by about 14 m in the respawn case.
  EXPECT_LT(Magnitude(ProjectOnPlane(rider->TransientPosition() - start, axis::up)), 0.05f);
  EXPECT_LT(Magnitude(ProjectOnPlane(rider->BaseVelocity(), axis::up)), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Carriers, CharacterMotorRider,
    testing::Values(RiderCase{"Runs", [](CharacterMotor&, WalkController& walking) { walking.move = axis::forward; }},
                    RiderCase{"Respawns", [](CharacterMotor& carrier,
                                             WalkController&) { carrier.SetPosition(Vec3(10, 0.01f, 10)); }}),
    [](const testing::TestParamInfo<RiderCase>& info) { return std::string(info.param.name); });

TEST(CharacterMotor, CallbacksRunInTheDocumentedOrderEachStep) {
  MotorScene scene;
  BodyId wall = scene.AddBox(Vec3(0, 1.5f, 1.5f), Vec3(3, 1.5f, 0.5f));  // face at z = 1
  auto motor = scene.AddCharacter(Vec3(0, 0.01f, 0.4f));
  WalkController controller(*motor);
  controller.move = axis::forward;
  // The gap to the wall is 1 - 0.4 - 0.5 = 0.1 m, one step at full speed, so by the tenth step the
  // capsule is pressing against it. The order checks need calls to hold a single step; with
  // several, a late OnMovementHit would follow an early OnGroundHit.
  scene.Run(10);
  const std::vector<std::string>& calls = controller.calls;
  ASSERT_GE(calls.size(), 6u);
  EXPECT_EQ(calls[0], "BeforeCharacterUpdate");
  EXPECT_EQ(calls[1], "UpdateRotation");
  EXPECT_EQ(calls[2], "UpdateVelocity");
  EXPECT_EQ(calls[calls.size() - 2], "PostGroundingUpdate");
  EXPECT_EQ(calls.back(), "AfterCharacterUpdate");
  // Gives the first index of a name, or calls.size() if it is absent.
  auto position = [&](const std::string& name) { return std::find(calls.begin(), calls.end(), name) - calls.begin(); };
  // Gives the last index of a name, or -1 if it is absent. The distance from the reverse iterator
  // to rend is the index plus one.
  auto last = [&](const std::string& name) {
    return static_cast<long>(calls.rend() - std::find(calls.rbegin(), calls.rend(), name)) - 1;
  };
  // Movement, then ground, then overlaps, all inside the sweep.
  EXPECT_LT(last("OnMovementHit"), position("OnGroundHit"));
  EXPECT_LT(position("OnGroundHit"), position("OnDiscreteCollisionDetected"));
  EXPECT_LT(last("OnDiscreteCollisionDetected"), position("PostGroundingUpdate"));
  // A hit's stability is judged before the controller hears of the hit.
  EXPECT_LT(position("ProcessHitStabilityReport"), position("OnMovementHit"));
  EXPECT_NE(std::find(controller.overlaps.begin(), controller.overlaps.end(), wall), controller.overlaps.end());
}

TEST(CharacterMotor, ReportsOverlapsWithTouchedObstaclesEveryStep) {
  MotorScene scene;
  BodyId obstacle = scene.AddBox(Vec3(0, 0.5f, 1.6f), Vec3(0.5f, 0.5f, 0.5f));
  BodyId farAway = scene.AddBox(Vec3(5, 0.5f, 0), Vec3(0.5f, 0.5f, 0.5f));
  auto motor = scene.AddCharacter(Vec3(0, 0.01f, 0));
  WalkController controller(*motor);
  controller.move = axis::forward;
  // The box's face is at z = 1.1, so the capsule touches it at 0.6, after about six steps, and the
  // checks below run while it stands pressed there.
  scene.Run(20);
  for (int i = 0; i < 3; ++i) {
    scene.Run(1);
    auto has = [&](BodyId body) {
      return std::find(controller.overlaps.begin(), controller.overlaps.end(), body) != controller.overlaps.end();
    };
    EXPECT_TRUE(has(obstacle));
    EXPECT_FALSE(has(farAway));
  }
}

TEST(CharacterMotor, IgnoredCollidersDoNotBlock) {
  MotorScene scene;
  BodyId wall = scene.AddBox(Vec3(0, 1.5f, 2), Vec3(3, 1.5f, 0.2f));
  auto motor = scene.AddCharacter(Vec3(0, 0.01f, 0));
  WalkController controller(*motor);
  controller.ignored.push_back(wall);
  controller.move = axis::forward;
  scene.Run(50);
  // Fifty steps cover about 5 m. A wall that still blocked would hold the walker at 1.8 - 0.5 =
  // 1.3.
  EXPECT_GT(motor->TransientPosition().z, 4.f);
}

TEST(CharacterMotor, LayerMatrixDecidesWhatBlocksTheCapsule) {
  MotorScene scene;
  constexpr int kHandledDoor = 8;
  scene.AddBox(Vec3(0, 1.5f, 2), Vec3(3, 1.5f, 0.2f), Vec3(0), kHandledDoor);
  auto motor = scene.AddCharacter(Vec3(0, 0.01f, 0));
  WalkController controller(*motor);
  controller.move = axis::forward;
  scene.Run(30);
  EXPECT_LT(motor->TransientPosition().z, 1.6f);
  // Changed while the walker is already pressed against the door, so the motor has to follow the
  // matrix as it is at each step and not as it was when created.
  scene.world.SetLayerCollision(0, kHandledDoor, false);
  scene.Run(30);
  EXPECT_GT(motor->TransientPosition().z, 2.5f);
}

TEST(CharacterMotor, RecoversFromStartingInsideGeometry) {
  MotorScene scene;
  BodyId block = scene.AddBox(Vec3(0.8f, 1, 0), Vec3(0.5f, 1, 0.5f));
  auto motor = scene.AddCharacter(Vec3(0, 0.01f, 0));  // 0.2 m inside the block's face at x = 0.3
  WalkController controller(*motor);
  scene.Run(3);
  EXPECT_LE(scene.Penetration(*motor, {block, scene.floor}), 0.005f);
  // Pushed out sideways through the nearest face, the axis ends one radius from x = 0.3.
  EXPECT_NEAR(motor->TransientPosition().x, 0.3f - 0.5f, 0.02f);
}

TEST(CharacterMotor, TangentDirectionFollowsTheSurface) {
  PhysicsWorld world;
  CharacterMotor motor(world, MotorSettings{}, Vec3(0));
  Vec3 slopeNormal = Euler(-30, 0, 0) * axis::up;  // rising towards +z
  Vec3 tangent = motor.GetDirectionTangentToSurface(axis::forward, slopeNormal);
  EXPECT_NEAR(glm::dot(tangent, slopeNormal), 0.f, 1e-5f);
  EXPECT_NEAR(Magnitude(tangent), 1.f, 1e-5f);
  // On a 30 degree slope the unit tangent is (0, 0.5, 0.87); the limits sit a little below those
  // values.
  EXPECT_GT(tangent.y, 0.4f);
  EXPECT_GT(tangent.z, 0.8f);
}

TEST(CharacterMotor, InterpolatesBetweenStepsUnlessTeleported) {
  MotorScene scene;
  auto motor = scene.AddCharacter(Vec3(0, 0.01f, 0));
  WalkController controller(*motor);
  controller.move = axis::forward;
  scene.Run(10);
  float before = motor->TransientPosition().z;
  scene.Run(1);
  float after = motor->TransientPosition().z;
  // The factor runs from the previous step's position at 0 to the latest at 1.
  EXPECT_NEAR(motor->InterpolatedPosition(0.5f).z, (before + after) * 0.5f, 1e-4f);
  // With false the teleport only replaces the end of the blend, so the character glides there from
  // its last start.
  motor->SetPosition(Vec3(3, 0.01f, 3), false);
  EXPECT_NEAR(motor->InterpolatedPosition(0.f).z, before, 1e-4f);
  EXPECT_NEAR(motor->InterpolatedPosition(1.f).z, 3.f, 1e-4f);
  motor->SetPosition(Vec3(5, 0.01f, 5));
  // By default both ends move, so no frame shows the character between the old place and the new.
  EXPECT_EQ(motor->InterpolatedPosition(0.f), Vec3(5, 0.01f, 5));
}

TEST(CharacterMotor, SameInputsGiveTheSameTrajectory) {
  // Builds a fresh scene on each call, so nothing carries over between the two runs. The low box,
  // the tall one, the second walker and the jumps at steps 0, 40, 80 and 120 bring stepping,
  // sliding, landing and mutual blocking into reach.
  auto run = [] {
    MotorScene scene;
    scene.AddBox(Vec3(1, 0.15f, 3), Vec3(1, 0.15f, 1));
    scene.AddBox(Vec3(-1, 1, 6), Vec3(0.5f, 1, 0.5f));
    auto first = scene.AddCharacter(Vec3(0, 0.01f, 0));
    auto second = scene.AddCharacter(Vec3(-1.2f, 0.01f, 0.3f));
    WalkController a(*first), b(*second);
    a.move = Normalized(Vec3(0.2f, 0, 1));
    b.move = Normalized(Vec3(0.4f, 0, 1));
    std::vector<Vec3> trajectory;
    for (int i = 0; i < 150; ++i) {
      if (i % 40 == 0) a.jumpRequested = true;
      scene.Run(1);
      trajectory.push_back(first->TransientPosition());
      trajectory.push_back(second->TransientPosition());
    }
    return trajectory;
  };
  // Compares the positions exactly, with no tolerance: a change in the last bit, such as from an
  // order of contacts that varies, fails it.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace qv::test
