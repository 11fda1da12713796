/*
 * Tests the autopilot's arithmetic on plain numbers first, then lets it steer a real player. The
 * static functions are checked for when a turning bar arrives, when the feet are clear of it,
 * whether to jump now and how far from the centre to stand. The later fixtures switch the
 * autopilot on, take away the standard floor and build turning bars or a lane with a checkpoint
 * and a gap. Those tests step frames and watch for contact, take-offs, falls and respawns. The
 * autopilot switch is static, so the fixture turns it off again afterwards.
 */
#include "characters/PlayerAutopilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/PlayerFixture.h"
#include "characters/destination/DestinationChoice.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"

namespace quorvix::test {

namespace {

constexpr float kTolerance = 1e-3f;
// Take-off speed and gravity for the window tests: the feet rise 10 * 10 / (2 * 30), about 1.67,
// and land after 2 * 10 / 30, about 0.67 s.
constexpr float kJumpUpSpeed = 10;
constexpr float kGravity = 30;

TEST(PlayerAutopilotBarTiming, BarTurningTowardsThePointArrivesAfterTheAngleOverTheSpeed) {
  // Turning about up by a positive angle takes the x axis towards the point (cos a, 0, -sin a).
  const qv::Vec3 point = qv::AngleAxis(30, qv::axis::up) * qv::Vec3(10, 0, 0);
  // The point lies 30 degrees ahead of the half, and at 20 degrees per second that takes 1.5 s.
  EXPECT_NEAR(PlayerAutopilot::SecondsUntilHalfSweeps(qv::axis::right, 20, point, qv::axis::up), 1.5f, kTolerance);
}

TEST(PlayerAutopilotBarTiming, HalfTurningAwayComesRoundAfterTheRestOfTheTurn) {
  const qv::Vec3 point = qv::AngleAxis(30, qv::axis::up) * qv::Vec3(10, 0, 0);
  // Turning the other way, the half has 360 - 30 = 330 degrees to go, and 330 / 20 is 16.5 s.
  EXPECT_NEAR(PlayerAutopilot::SecondsUntilHalfSweeps(qv::axis::right, -20, point, qv::axis::up), 16.5f, kTolerance);
}

TEST(PlayerAutopilotBarTiming, OnlyTheHalfOnThePointsSideArrivesFirst) {
  const qv::Vec3 point = qv::AngleAxis(30, qv::axis::up) * qv::Vec3(-10, 0, 0);
  // The point lies 30 degrees past the negative x axis. The half on that side needs 30 / 20 = 1.5
  // s, the opposite one 210 / 20 = 10.5 s. The function times only the half it is given, so a
  // caller with a two-sided bar has to ask for both.
  EXPECT_NEAR(PlayerAutopilot::SecondsUntilHalfSweeps(-qv::axis::right, 20, point, qv::axis::up), 1.5f, kTolerance);
  EXPECT_NEAR(PlayerAutopilot::SecondsUntilHalfSweeps(qv::axis::right, 20, point, qv::axis::up), 10.5f, kTolerance);
}

TEST(PlayerAutopilotBarTiming, HeightDoesNotChangeTheTiming) {
  const qv::Vec3 point = qv::AngleAxis(45, qv::axis::up) * qv::Vec3(8, 0, 0) + qv::Vec3(0, 1.2f, 0);
  // Both the point and the bar's direction are off the level plane here. Seen from above the angle
  // is still 45 degrees, which at 90 degrees per second takes 0.5 s.
  EXPECT_NEAR(PlayerAutopilot::SecondsUntilHalfSweeps(qv::Vec3(1, -0.3f, 0), 90, point, qv::axis::up), 0.5f, 0.05f);
}

TEST(PlayerAutopilotBarTiming, StillBarNeverArrives) {
  // Infinity sorts after any real arrival, so a bar at rest can be compared with moving ones
  // without a special case.
  EXPECT_TRUE(std::isinf(PlayerAutopilot::SecondsUntilHalfSweeps(qv::axis::right, 0, {0, 0, 5}, qv::axis::up)));
}

struct WindowCase {
  const char* name;
  float clearance;
  float rise;
  float fall;
};

class PlayerAutopilotClearWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(PlayerAutopilotClearWindow, FeetAreAboveTheClearanceBetweenRiseAndFall) {
  const WindowCase& c = GetParam();
  // Rise and fall are the two roots of 10 t - 15 t^2 = clearance, that is (10 -/+ sqrt(100 - 60 *
  // clearance)) / 30. For 1.6 the root is 2, giving 8 / 30 = 0.2667 and 12 / 30 = 0.4.
  const PlayerAutopilot::ClearWindow window = PlayerAutopilot::JumpClearWindow(c.clearance, kJumpUpSpeed, kGravity);
  EXPECT_NEAR(window.rise, c.rise, kTolerance);
  EXPECT_NEAR(window.fall, c.fall, kTolerance);
}

// Feet at 10 t - 15 t^2: on the ground again at 2/3 s, at the top (5/3 m) at 1/3 s.
INSTANTIATE_TEST_SUITE_P(
    Heights, PlayerAutopilotClearWindow,
    ::testing::Values(WindowCase{"Ground", 0, 0, 2.f / 3}, WindowCase{"HalfAMetre", 0.5f, 0.0545f, 0.6121f},
                      WindowCase{"NearTheTop", 1.6f, 0.2667f, 0.4f}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST(PlayerAutopilotClearWindowAbove, ABarAboveTheTopLeavesNoWindow) {
  const PlayerAutopilot::ClearWindow window = PlayerAutopilot::JumpClearWindow(1.8f, kJumpUpSpeed, kGravity);
  // The feet top out at about 1.67, so 1.8 has no real roots. A rise later than the fall is how an
  // empty window is told apart; callers must not read the two times as an interval then.
  EXPECT_GT(window.rise, window.fall);
}

// ExamplePlayer_test.cpp has a struct of the same name with other fields. Both sit in anonymous
// namespaces, which keeps them separate types.
struct JumpCase {
  const char* name;
  PlayerAutopilot::BarPass pass;
  bool jump;
};

class PlayerAutopilotJumpNow : public ::testing::TestWithParam<JumpCase> {};

TEST_P(PlayerAutopilotJumpNow, JumpsWhenTheBarWillPassUnderTheMiddleOfTheWindow) {
  // The feet are above a half-metre bar from 0.0545 s to 0.6121 s after take-off; middle 0.3333 s.
  const PlayerAutopilot::ClearWindow window = PlayerAutopilot::JumpClearWindow(0.5f, kJumpUpSpeed, kGravity);
  // The 0.03 is the lead allowed before the middle of the window: 0.36 is under 0.3333 + 0.03 and
  // jumps, 0.40 is not and waits.
  EXPECT_EQ(PlayerAutopilot::JumpNow(GetParam().pass, window, 0.03f), GetParam().jump);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, PlayerAutopilotJumpNow,
    ::testing::Values(JumpCase{"AtTheMiddle", {0.36f, 5, 0.7f}, true},
                      JumpCase{"StillEarly", {0.40f, 5, 0.7f}, false},
                      JumpCase{"LateButClearing", {0.30f, 5, 0.7f}, true},
                      JumpCase{"TooLateToRiseOverIt", {0.15f, 5, 0.7f}, false},
                      JumpCase{"TooSlowToPassUnderOneJump", {0.36f, 2, 0.7f}, false},
                      JumpCase{"FastAndThin", {0.36f, 20, 0.7f}, true},
                      JumpCase{"MovingAway", {0.36f, -3, 0.7f}, false}),
    [](const ::testing::TestParamInfo<JumpCase>& info) { return info.param.name; });

struct HeldCase {
  const char* name;
  float start;
  float nearest;
  float farthest;
  float held;
};

class PlayerAutopilotHeldDistance : public ::testing::TestWithParam<HeldCase> {};

TEST_P(PlayerAutopilotHeldDistance, StaysBetweenTheSlowBarsAndTheHighOnes) {
  const HeldCase& c = GetParam();
  // Behaves as a clamp in which the far limit wins. In the crossed case 3 is raised to 12 and then
  // cut to 11, so keeping out of the high bars outranks keeping away from the slow ones.
  // std::clamp would not do, as it requires ordered limits.
  EXPECT_FLOAT_EQ(PlayerAutopilot::HeldDistance(c.start, c.nearest, c.farthest), c.held);
}

INSTANTIATE_TEST_SUITE_P(Places, PlayerAutopilotHeldDistance,
                         ::testing::Values(HeldCase{"Between", 9, 6, 11, 9}, HeldCase{"TooNear", 3, 6, 11, 6},
                                           HeldCase{"TooFar", 20, 6, 11, 11}, HeldCase{"Crossed", 3, 12, 11, 11}),
                         [](const ::testing::TestParamInfo<HeldCase>& info) { return info.param.name; });

struct FreeCase {
  const char* name;
  float preferred;
  float nearest;
  float farthest;
  std::vector<PlayerAutopilot::Span> blocked;
  float free;
};

class PlayerAutopilotFreeDistance : public ::testing::TestWithParam<FreeCase> {};

TEST_P(PlayerAutopilotFreeDistance, StepsOffTheLineOfSweptCharacters) {
  const FreeCase& c = GetParam();
  // A preferred distance inside a span moves to the closest allowed edge. From 9 in the span 8 to
  // 10.5 that is 8; with a near limit of 8.5 it becomes 10.5. An edge that lies within another
  // span is rejected too, and with no edge left the preferred distance comes back unchanged. The
  // edge itself counts as free.
  EXPECT_FLOAT_EQ(PlayerAutopilot::FreeDistance(c.preferred, c.nearest, c.farthest, c.blocked), c.free);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlayerAutopilotFreeDistance,
    ::testing::Values(FreeCase{"AlreadyFree", 9, 5, 11, {{4, 6}}, 9},
                      FreeCase{"NearerEdge", 9, 5, 11, {{8, 10.5f}}, 8},
                      FreeCase{"OtherEdgeWhenTheNearerIsTooNear", 9, 8.5f, 11, {{8, 10.5f}}, 10.5f},
                      FreeCase{"NotIntoAnotherSpan", 9, 5, 11, {{8, 10}, {7, 8.5f}}, 10},
                      FreeCase{"StaysWhenNothingIsFree", 9, 8, 10, {{7, 11}}, 9}),
    [](const ::testing::TestParamInfo<FreeCase>& info) { return info.param.name; });

// Turns its object about the world up axis at a steady speed, as the arena's turning parts do.
class SteadyTurn : public qv::Component {
 public:
  float degreesPerSecond = 0;

 protected:
  void FixedUpdate() override {
    const float degrees = degreesPerSecond * qv::Time::FixedDeltaTime();
    // The step is multiplied on the left, which turns about the world axis whatever the object's
    // present rotation. Taking the fixed step time keeps the speed independent of the frame rate.
    transform().SetRotation(qv::AngleAxis(degrees, qv::axis::up) * transform().rotation());
  }
};

struct SweepCase {
  std::string name;
  // Positive speeds turn the same way for ground and bar, so opposite signs make them run against
  // each other.
  float groundSpeed;  // degrees per second
  float barSpeed;
  qv::Vec3 start;
};

// The autopilot drives the player over ground the test lays out, without the fixture's floor.
class AutopilotOnCourse : public PlayerOnCourse {
 protected:
  void SetUp() override {
    PlayerOnCourse::SetUp();
    // Switched on before a test adds its player. It is a static flag shared by all tests in the
    // program, hence the reset in TearDown.
    PlayerAutopilot::Enabled = true;
    // The standard floor has its top at height 0, level with the grounds built here. Left active,
    // it would lie under the turntable and catch a player who should fall into a gap.
    world.Find("Floor")->SetActive(false);
  }
  void TearDown() override {
    PlayerAutopilot::Enabled = false;
    PlayerOnCourse::TearDown();
  }
};

class PlayerAutopilotAmongBars : public AutopilotOnCourse, public ::testing::WithParamInterface<SweepCase> {
 protected:

  // A box turning about the world up axis; kinematic, as the arena's turning parts are.
  qv::GameObject& AddTurningBox(const char* name, qv::Vec3 position, qv::Vec3 size, float degreesPerSecond,
                                const char* tag = "Ground", float startDegrees = 0, qv::Vec3 center = qv::Vec3(0)) {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& object = world.CreateObject(name);
    object.SetTag(tag);
    object.transform().SetPosition(position);
    object.transform().SetRotation(qv::AngleAxis(startDegrees, qv::axis::up));
    auto& body = object.AddComponent<qv::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& collider = object.AddComponent<qv::BoxCollider>();
    collider.size = size;
    // An offset centre puts the box out at a distance while the object still turns about its own
    // origin, so it sweeps a ring instead of a disc.
    collider.center = center;
    object.AddComponent<SteadyTurn>().degreesPerSecond = degreesPerSecond;
    return object;
  }
};

TEST_P(PlayerAutopilotAmongBars, JumpsEveryPassOfALowBarWithoutBeingStruck) {
  const SweepCase& c = GetParam();
  AddRegistry(Map::JumpClub);
  // The top of the turntable is at height 0. The low bar over it spans heights 0.02 to 0.42 and
  // reaches 13 out on both sides, well within a jump of about 1.67.
  AddTurningBox("Turntable", {0, -0.5f, 0}, {60, 1, 60}, c.groundSpeed);
  // Across the player's side at the start, so its first pass comes after a quarter turn.
  AddTurningBox("Low Bar", {0, 0.22f, 0}, {26, 0.4f, 0.4f}, c.barSpeed, "SmallSpinner", 90);
  ExamplePlayer& player = AddPlayer(c.start);
  CharacterController& character = *player.Character;
  int takeOffs = 0;
  bool wasGrounded = true;
  for (float t = 0; t < 25; t += kFrame) {
    Frame();
    // Checked after each frame, so a brief touch cannot be missed by looking only at the end, and
    // the message gives the time of the hit.
    ASSERT_FALSE(character.contact) << "struck at " << t << " s";
    const bool grounded = character.Motor->GroundingStatus().isStableOnGround;
    if (wasGrounded && !grounded) ++takeOffs;
    wasGrounded = grounded;
  }
  // A half of the bar comes every 180 degrees it turns.
  const int passes = static_cast<int>((25 * c.barSpeed - 90) / 180) + 1;
  // At 40 degrees per second the bar turns 1000 degrees in 25 s: (1000 - 90) / 180 is 5 whole half
  // turns, plus the first pass, makes 6. At 30 it is 4. Extra jumps are allowed, since the test is
  // about not being struck.
  EXPECT_GE(takeOffs, passes);
  const qv::Vec3 position = character.Motor->TransientPosition();
  EXPECT_GT(position.y, -0.1f);
  // The player must still be within the bar's reach of 13, so stepping outside its circle does not
  // count as dodging it.
  EXPECT_LT(std::hypot(position.x, position.z), 13);
}

TEST_F(PlayerAutopilotAmongBars, KeepsInsideABarTooHighToJump) {
  AddRegistry(Map::JumpClub);
  AddTurningBox("Turntable", {0, -0.5f, 0}, {60, 1, 60}, 0);
  // An arm at head height from 13.5 to 29.5 out, a quarter turn away from the player's side.
  AddTurningBox("Arm", {0, 2.1f, 0}, {16, 0.5f, 0.5f}, 30, "Spinner", 90, {21.5f, 0, 0});
  // Starts inside the ring the arm sweeps. The arm is a quarter turn away at 30 degrees per
  // second, which leaves about 3 s to get out from under it.
  ExamplePlayer& player = AddPlayer({20, 0, 0});
  CharacterController& character = *player.Character;
  for (float t = 0; t < 20; t += kFrame) {
    Frame();
    ASSERT_FALSE(character.contact) << "struck at " << t << " s";
  }
  const qv::Vec3 position = character.Motor->TransientPosition();
  // The arm's inner end is at 13.5, so the player has to finish at least 2 further in, not just
  // beyond its touch.
  EXPECT_LT(std::hypot(position.x, position.z), 13.5f - 2);
}

// The bar's speed over the ground grows with distance: at 30 degrees per second it is about 4.2 at
// a distance of 8 but only 1.3 at 2.5. The last case therefore has to move outwards before a
// single jump can clear the bar.
INSTANTIATE_TEST_SUITE_P(
    Grounds, PlayerAutopilotAmongBars,
    ::testing::Values(SweepCase{"StillGround", 0, 40, {8, 0, 0}},
                      SweepCase{"GroundTurningWithTheBar", 3, 30, {8, 0, 0}},
                      SweepCase{"GroundTurningAgainstTheBar", -3, 30, {8, 0, 0}},
                      SweepCase{"StartingWhereTheBarIsTooSlowToClear", 0, 30, {2.5f, 0, 0}}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

// The pick the course strategies share, to the chosen destination's own point.
class AheadPick : public IDestinationGetter {
 public:
  qv::Vec3 GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations, float) override {
    const int choice = DestinationChoice::ChooseAhead(index, startPos, destinations);
    return destinations[choice].GetMeshRenderer()->transform().position();
  }
};

// A lane with more destinations than the pick looks ahead, a checkpoint at its end with a row
// behind and a row ahead, a gap, then a plank. The flag lies far off to the side over nothing:
// whoever runs for it from the checkpoint falls, and so does the player once the plank's
// destination sends it on for the flag, which brings it back to the checkpoint.
class PlayerAutopilotRespawn : public AutopilotOnCourse, public ::testing::WithParamInterface<Map> {
 protected:
  // Must agree with the plank's box below, which is centred at 86 and 14 long: 86 - 7 = 79.
  static constexpr float kPlankFrom = 79;  // z of the plank's near edge

  void SetUp() override {
    AutopilotOnCourse::SetUp();
    AddBox("Lane", {0, -0.5f, 27.5f}, {6, 1, 75});  // up to the pad
    // The rows stand at z 4 to 56, all short of the checkpoint. That lets the test tell a resume
    // from the lane apart from one at the checkpoint.
    for (int k = 1; k <= 14; ++k) AddMarker("Lane Row", {0, 0.1f, 4.f * k}, "Destination");
    qv::GameObject& checkPoint = AddEmpty("Checkpoint", {0, 0, 70}, "CheckPoint");
    // The pad covers z 65 to 75, which leaves a gap of 4 before the plank and gives the limits the
    // respawn position is tested against.
    AddBox("Pad", {0, -0.5f, 70}, {10, 1, 10}, "CheckPoint", &checkPoint.transform());
    AddMarker("Entry", {0, 0.1f, 66}, "Destination", &checkPoint.transform());
    AddMarker("Exit", {0, 0.1f, 74}, "Destination", &checkPoint.transform());
    AddBox("Plank", {0, -0.5f, 86}, {8, 1, 14});
    AddMarker("Plank Row", {0, 0.1f, 86}, "Destination");
    AddMarker("Flag", {200, 0.1f, 100}, "Destination");
    qv::World::ConstructionScope scope(world);
    // Built by hand because AddRegistry would attach NextInLine. The markers are all placed by
    // now, and the strategy goes on ahead of the registry, as it does there.
    qv::GameObject& object = world.CreateObject("DestinationGetter");
    object.AddComponent<AheadPick>();
    registry = &object.AddComponent<DestinationManager>();
    registry->currentMap = GetParam();
  }

  qv::GameObject& AddEmpty(const char* name, qv::Vec3 position, const char* tag) {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& object = world.CreateObject(name);
    object.SetTag(tag);
    object.transform().SetPosition(position);
    return object;
  }

  // Hides the base version to add an optional parent. The call inside must stay qualified, or it
  // would call itself without end.
  qv::GameObject& AddMarker(const char* name, qv::Vec3 position, const char* tag, qv::Transform* parent = nullptr) {
    qv::GameObject& object = PlayerOnCourse::AddMarker(name, position, tag);
    if (parent) object.transform().SetParent(parent);
    return object;
  }

  // Frames until `done` holds or `seconds` pass; whether it held.
  template <typename Done>
  bool RunUntil(float seconds, Done done) {
    // The condition is tested after each frame, so at least one frame runs even if it already
    // holds, and a time of zero gives false.
    for (float t = 0; t < seconds; t += kFrame) {
      Frame();
      if (done()) return true;
    }
    return false;
  }

  DestinationManager* registry = nullptr;
};

TEST_P(PlayerAutopilotRespawn, AfterAFallPastTheCheckpointItResumesFromTheCheckpointsRows) {
  ExamplePlayer& player = AddPlayer({0, 0, 0});
  CharacterController& character = *player.Character;
  qv::MotorDriver& motor = *character.Motor;
  // Stable ground alone would also be true on the lane or the pad, so the position must lie past
  // the plank's near edge as well.
  auto onPlank = [&] {
    const qv::Vec3 position = motor.TransientPosition();
    return motor.GroundingStatus().isStableOnGround && position.z > kPlankFrom && position.y > -1;
  };
  ASSERT_TRUE(RunUntil(15, onPlank)) << "never reached the plank along the lane";
  // These waits have to come in this order: the height is above -1 on the plank as well, so the
  // respawn can be recognised only after the deep fall has been seen.
  ASSERT_TRUE(RunUntil(10, [&] { return motor.TransientPosition().y < -30; })) << "never fell off the plank";
  ASSERT_TRUE(RunUntil(5, [&] { return motor.TransientPosition().y > -1; })) << "no respawn";
  // Gives the autopilot one more frame after the return before its destination index is read.
  Frame();
  const qv::Vec3 respawn = motor.TransientPosition();
  ASSERT_GT(respawn.z, 65);
  ASSERT_LT(respawn.z, 75);

  const auto* autopilot = player.GetComponent<PlayerAutopilot>();
  ASSERT_NE(autopilot, nullptr);
  // The last lane row is at 56 and the checkpoint's first at 66, so anything beyond 65 shows that
  // it did not go back to the lane.
  EXPECT_GT(registry->getPosWithIndex(autopilot->destinationIndex).z, 65)
      << "resumed from destination " << autopilot->destinationIndex;
  EXPECT_TRUE(RunUntil(5, onPlank)) << "ran off the checkpoint instead of across the gap to the plank";
}

INSTANTIATE_TEST_SUITE_P(CheckpointPairings, PlayerAutopilotRespawn, ::testing::Values(Map::SeeSaw, Map::Race1),
                         [](const ::testing::TestParamInfo<Map>& info) {
                           // Names only these two maps. A third value would share the second name,
                           // and test names within a suite must be unique.
                           return info.param == Map::SeeSaw ? "RowsOnTheCheckpoint" : "FirstDestinationBeyondIt";
                         });

}  // namespace

}  // namespace quorvix::test
