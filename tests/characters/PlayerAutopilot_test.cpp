#include "characters/PlayerAutopilot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvix::test {

namespace {

constexpr float kTolerance = 1e-3f;

}  // namespace

TEST(PlayerAutopilotBarTiming, BarTurningTowardsThePointArrivesAfterTheAngleOverTheSpeed) {
  // Turning about up by a positive angle takes the x axis towards the point (cos a, 0, -sin a).
  const qv::Vec3 point = qv::AngleAxis(30, qv::axis::up) * qv::Vec3(10, 0, 0);
  EXPECT_NEAR(PlayerAutopilot::SecondsUntilBarSweeps(qv::axis::right, 20, point, qv::axis::up), 1.5f, kTolerance);
}

TEST(PlayerAutopilotBarTiming, BarTurningAwayComesRoundWithItsOtherHalf) {
  const qv::Vec3 point = qv::AngleAxis(30, qv::axis::up) * qv::Vec3(10, 0, 0);
  EXPECT_NEAR(PlayerAutopilot::SecondsUntilBarSweeps(qv::axis::right, -20, point, qv::axis::up), 7.5f, kTolerance);
}

TEST(PlayerAutopilotBarTiming, EitherHalfOfTheBarCounts) {
  const qv::Vec3 point = qv::AngleAxis(30, qv::axis::up) * qv::Vec3(-10, 0, 0);
  EXPECT_NEAR(PlayerAutopilot::SecondsUntilBarSweeps(qv::axis::right, 20, point, qv::axis::up), 1.5f, kTolerance);
}

TEST(PlayerAutopilotBarTiming, HeightDoesNotChangeTheTiming) {
  const qv::Vec3 point = qv::AngleAxis(45, qv::axis::up) * qv::Vec3(8, 0, 0) + qv::Vec3(0, 1.2f, 0);
  EXPECT_NEAR(PlayerAutopilot::SecondsUntilBarSweeps(qv::Vec3(1, -0.3f, 0), 90, point, qv::axis::up), 0.5f, 0.05f);
}

TEST(PlayerAutopilotBarTiming, StillBarNeverArrives) {
  EXPECT_TRUE(std::isinf(PlayerAutopilot::SecondsUntilBarSweeps(qv::axis::right, 0, {0, 0, 5}, qv::axis::up)));
}

}  // namespace quorvix::test
