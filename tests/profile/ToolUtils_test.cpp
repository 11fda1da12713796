/*
 * Checks the clock, connectivity, number-list and delayed-call helpers. The clock and the
 * connectivity check are replaced through shared static state, so a test that installs one has to
 * take it away again; the delay tests instead step a small world by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <stdexcept>
#include <vector>

#include "ClockFixture.h"
#include "platform/engine/World.h"
#include "profile/ToolUtils.h"

namespace quorvix {
namespace {

TEST(ToolUtilsTest, UnixSecondsDropTheFraction) {
  testing::ManualClock clock;
  clock.SetUnixSeconds(1700000000);
  // Rounding would give 1700000001; the 999 ms have to be cut off.
  clock.Advance(std::chrono::milliseconds(999));
  EXPECT_EQ(ToolUtils::GetCurrentUnixTimestampSeconds(), 1700000000);
}

TEST(ToolUtilsTest, EmptyClockRestoresTheSystemClock) {
  {
    testing::ManualClock clock;
    // The clock goes out of scope at the brace. Had its 5 stayed in force, the reading below would
    // be decades away from the system time.
    clock.SetUnixSeconds(5);
  }
  const auto system = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(ToolUtils::GetCurrentUnixTimestampSeconds(), system, 5);
}

TEST(ToolUtilsTest, InternetFollowsTheDeviceReport) {
  EXPECT_FALSE(ToolUtils::IsInternetAvailable()) << "nothing reported yet";
  bool reachable = true;
  ToolUtils::SetReachabilityCheck([&] { return reachable; });
  EXPECT_TRUE(ToolUtils::IsInternetAvailable());
  reachable = false;
  EXPECT_FALSE(ToolUtils::IsInternetAvailable());
  // The lambda refers to a local variable, so it must be removed before the test returns.
  ToolUtils::SetReachabilityCheck({});
  EXPECT_FALSE(ToolUtils::IsInternetAvailable());
}

TEST(ToolUtilsTest, SplitDropsEmptyPiecesAndParsesDecimals) {
  struct Case {
    const char* text;
    std::vector<int32_t> want;
  };
  const Case cases[] = {
      {"5,6,7,9", {5, 6, 7, 9}},
      {",5,,6,", {5, 6}},
      {"", {}},
      {",,,", {}},
      {" 12 , -3", {12, -3}},
      {"+4", {4}},
      {"2147483647,-2147483648", {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}},
  };
  for (const Case& c : cases) EXPECT_EQ(ToolUtils::SplitStringToArrayInt(c.text, ','), c.want) << c.text;
  EXPECT_EQ(ToolUtils::SplitStringToArrayInt("1.10.0", '.'), (std::vector<int32_t>{1, 10, 0}));
}

TEST(ToolUtilsTest, SplitFailsOnAPieceThatIsNotAnInteger) {
  // One bad piece fails the whole call, even after good ones. 2147483648 is one above the int32
  // maximum and is reported as invalid_argument too, not as a range error.
  for (const char* text : {"5,x", "1.5", "5,6 7", "2147483648", " , -"}) {
    EXPECT_THROW(ToolUtils::SplitStringToArrayInt(text, ','), std::invalid_argument) << text;
  }
}

class Owner : public qv::Component {};

class DelayFunctionTest : public ::testing::Test {
 protected:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(0.1f);
  }

  qv::World world;
  // Members are built in declaration order, so world has to stay above owner, which is created
  // inside it.
  Owner& owner = world.CreateObject("Owner").AddComponent<Owner>();
  int calls = 0;
};

TEST_F(DelayFunctionTest, RunsAfterTheDelayInGameTime) {
  // With 0.1 s frames, four reach 0.4 and six 0.6. The delay sits between two frames, so float
  // rounding cannot move the result.
  ToolUtils::DelayFunction(owner, [this] { ++calls; }, 0.45f);
  Run(4);
  EXPECT_EQ(calls, 0);
  Run(2);
  EXPECT_EQ(calls, 1);
  Run(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayFunctionTest, PausedGameTimeHoldsTheCall) {
  ToolUtils::DelayFunction(owner, [this] { ++calls; }, 0.25f);
  world.time().timeScale = 0;
  Run(10);
  EXPECT_EQ(calls, 0);
  world.time().timeScale = 1;
  Run(4);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayFunctionTest, NoDelayWaitsOneFrame) {
  ToolUtils::DelayFunction(owner, [this] { ++calls; });
  EXPECT_EQ(calls, 0);
  Run(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayFunctionTest, EndsWithItsOwner) {
  ToolUtils::DelayFunction(owner, [this] { ++calls; }, 0.2f);
  // The owner is off for ten frames, 1 s, well past the 0.2 s delay, so a call that ran on
  // regardless would show.
  owner.gameObject().SetActive(false);
  Run(10);
  EXPECT_EQ(calls, 0);
}

TEST_F(DelayFunctionTest, WithoutAFunctionOnlyWaits) {
  ToolUtils::DelayFunction(owner, nullptr, 0.1f);
  EXPECT_NO_THROW(Run(3));
}

}  // namespace
}  // namespace quorvix
