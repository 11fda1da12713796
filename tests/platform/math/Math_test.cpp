/*
 * Checks the rotation, vector, scalar and bounds helpers against values worked out by hand.
 * Rotations are compared by the vectors they turn or by the angle between them, not by quaternion
 * components, because q and -q are the same rotation. The cases lean towards the edges: zero
 * vectors, opposite directions, wrap-around at 360 and halves in rounding.
 */
#include "platform/math/Math.h"

#include <gtest/gtest.h>

#include "platform/math/Bounds.h"

namespace qv {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Rotation, EulerTurnsAxesTheLeftHandedWay) {
  struct Case {
    Vec3 euler, input, expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, axis::forward, axis::right},  // yaw right
      {{90, 0, 0}, axis::forward, -axis::up},    // pitch down
      {{0, 0, 90}, axis::right, axis::up},       // roll
      {{0, 180, 0}, axis::right, -axis::right},
  };
  for (const Case& c : cases) ExpectNear(Euler(c.euler) * c.input, c.expected);
}

TEST(Rotation, EulerAppliesZThenXThenY) {
  Quat combined = Euler(30, 45, 60);
  // The rightmost factor acts first: 60 about forward, then 30 about right, then 45 about up.
  Quat manual = AngleAxis(45, axis::up) * AngleAxis(30, axis::right) * AngleAxis(60, axis::forward);
  EXPECT_NEAR(Angle(combined, manual), 0.f, 1e-3f);
}

TEST(Rotation, EulerAnglesRoundTrip) {
  // The inputs are written in the range the angles come back in, so 350 returns as 350 and not as
  // -10. A pitch of 89 is next to the pole, where yaw and roll are hard to tell apart.
  const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {45, 0, 0}, {89, 120, 10}};
  for (Vec3 euler : cases) ExpectNear(EulerAngles(Euler(euler)), euler, 2e-3f);
}

TEST(Rotation, LookRotationFacesForwardWithUpKept) {
  Quat look = LookRotation({1, 0, 1}, axis::up);
  ExpectNear(look * axis::forward, Normalized(Vec3(1, 0, 1)));
  ExpectNear(look * axis::up, axis::up);
  // A zero direction names no facing, and the result is the identity.
  EXPECT_NEAR(Angle(LookRotation(Vec3(0)), kIdentity), 0.f, 1e-4f);
  ExpectNear(LookRotation(axis::up) * axis::forward, axis::up);  // parallel to up still works
}

TEST(Rotation, FromToAndRotateTowards) {
  ExpectNear(FromToRotation(axis::forward, axis::right) * axis::forward, axis::right);
  // Opposite vectors have a zero cross product and so give no turning axis; any perpendicular axis
  // will do, and only the end direction is checked.
  ExpectNear(FromToRotation(axis::forward, -axis::forward) * axis::forward, -axis::forward);
  Quat halfway = RotateTowards(kIdentity, Euler(0, 90, 0), 45);
  EXPECT_NEAR(Angle(halfway, Euler(0, 45, 0)), 0.f, 1e-2f);
  // A step of 200 is more than the 90 left, so the turn stops at the target.
  EXPECT_NEAR(Angle(RotateTowards(kIdentity, Euler(0, 90, 0), 200), Euler(0, 90, 0)), 0.f, 1e-3f);
  EXPECT_NEAR(Angle(Slerp(kIdentity, Euler(0, 90, 0), 0.5f), Euler(0, 45, 0)), 0.f, 1e-2f);
}

TEST(Vectors, ProjectionAndClamping) {
  ExpectNear(ProjectOnPlane({1, 2, 3}, axis::up), {1, 0, 3});
  // The length 5 is cut to 2.5, halving each component; the shorter vector below passes unchanged.
  ExpectNear(ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0});
  ExpectNear(ClampMagnitude({0.3f, 0, 0}, 2.5f), {0.3f, 0, 0});
  EXPECT_NEAR(Angle(axis::forward, axis::right), 90.f, 1e-4f);
  EXPECT_NEAR(SignedAngle(axis::forward, axis::right, axis::up), 90.f, 1e-4f);
  EXPECT_NEAR(SignedAngle(axis::forward, -axis::right, axis::up), -90.f, 1e-4f);
  // Zero stays zero instead of becoming NaN through a division by its length.
  ExpectNear(Normalized(Vec3(0)), Vec3(0));
}

TEST(Scalars, KnownValues) {
  struct Case {
    const char* name;
    float actual, expected;
  };
  // PingPong runs up and back over twice its length, so 1.25 gives 2 - 1.25 = 0.75 and 2.5 gives
  // 0.5. Repeat stays non-negative: -0.5 + 3 = 2.5. DeltaAngle takes the short way from 350 to 10,
  // which is +20.
  const Case cases[] = {
      {"PingPong rising", PingPong(0.3f, 1.f), 0.3f},
      {"PingPong falling", PingPong(1.25f, 1.f), 0.75f},
      {"PingPong second cycle", PingPong(2.5f, 1.f), 0.5f},
      {"Repeat", Repeat(7.5f, 3.f), 1.5f},
      {"Repeat negative", Repeat(-0.5f, 3.f), 2.5f},
      {"Clamp", Clamp(5.f, 0.f, 2.f), 2.f},
      {"Lerp clamps", Lerp(0.f, 10.f, 1.5f), 10.f},
      {"InverseLerp", InverseLerp(2.f, 4.f, 3.f), 0.5f},
      {"DeltaAngle wraps", DeltaAngle(350.f, 10.f), 20.f},
      {"MoveTowards stops", MoveTowards(0.f, 1.f, 5.f), 1.f},
      {"Round half to even 2.5", RoundHalfToEven(2.5f), 2.f},
      {"Round half to even 3.5", RoundHalfToEven(3.5f), 4.f},
      {"Round half to even -2.5", RoundHalfToEven(-2.5f), -2.f},
      {"Round 2.6", RoundHalfToEven(2.6f), 3.f},
      {"Sign of zero", Sign(0.f), 1.f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.name;
  EXPECT_EQ(RoundToInt(0.5f), 0);
  EXPECT_EQ(RoundToInt(1.5f), 2);
}

TEST(BoundsTest, ContainsAndEncapsulate) {
  // The second argument is the full size, while extents are half of it, so a size of 2 reaches
  // from -1 to 1.
  Bounds box({0, 0, 0}, {2, 2, 2});
  ExpectNear(box.Min(), {-1, -1, -1});
  ExpectNear(box.Max(), {1, 1, 1});
  // A point on the corner counts as inside.
  EXPECT_TRUE(box.Contains({1, 1, 1}));
  EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
  box.Encapsulate(Vec3(3, 0, 0));
  // x now spans -1 to 3, which puts the centre at 1 with an extent of 2.
  ExpectNear(box.center, {1, 0, 0});
  ExpectNear(box.extents, {2, 1, 1});
  box.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
  // The added box reaches 5 + 0.5 = 5.5 in y; its x and z lie within the old box, so those limits
  // stay.
  ExpectNear(box.Max(), {3, 5.5f, 1});
  ExpectNear(box.ClosestPoint({10, 0, 0}), {3, 0, 0});
}

}  // namespace
}  // namespace qv
