/*
 * Checks how the time of the first launch is stored and how whole days since then are counted,
 * with a clock set by hand. The class keeps its state in static members that outlive a test, so
 * isInitDate is cleared wherever a new process is meant.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "ClockFixture.h"
#include "MemoryStoreFixture.h"
#include "platform/engine/World.h"
#include "profile/DateTimePlayGame.h"
#include "profile/PlayerPrefX.h"

namespace quorvix {
namespace {

constexpr int64_t kLaunch = 1700000000;

class DateTimePlayGameTest : public ::testing::Test {
 protected:
  DateTimePlayGameTest() {
    DateTimePlayGame::isInitDate = false;  // as in a new process
    clock.SetUnixSeconds(kLaunch);
  }

  qv::MemoryPrefsStore& store = testing::InstallMemoryStore();
  testing::ManualClock clock;
};

TEST_F(DateTimePlayGameTest, FirstLaunchIsStoredOnceWhenTheComponentIsCreated) {
  qv::World world;
  world.CreateObject("Clock").AddComponent<DateTimePlayGame>();
  EXPECT_EQ(PlayerPrefX::GetLong(DateTimePlayGame::DATE_INIT_KEY, 0), kLaunch);

  // The flag is not cleared here, so both components belong to one process; the later one must
  // leave the stored time alone.
  clock.Advance(std::chrono::hours(30));
  world.CreateObject("Clock in a later scene").AddComponent<DateTimePlayGame>();
  EXPECT_EQ(PlayerPrefX::GetLong(DateTimePlayGame::DATE_INIT_KEY, 0), kLaunch);
}

TEST_F(DateTimePlayGameTest, DaysPassedTruncateTowardsZero) {
  struct Case {
    int64_t secondsSinceLaunch;
    int32_t wantDays;
  };
  // 86399 is one second short of a day. -129600 is minus one and a half days, which truncates to
  // -1 where rounding down would give -2.
  const Case cases[] = {
      {0, 0},       {86399, 0},  {86400, 1}, {10 * 86400 + 3600, 10},
      {-3600, 0},   // a clock set back before the first launch
      {-129600, -1},
  };
  for (const Case& c : cases) {
    // Without this the time read for the first row would serve all the others.
    DateTimePlayGame::isInitDate = false;
    PlayerPrefX::SetLong(DateTimePlayGame::DATE_INIT_KEY, kLaunch);
    clock.SetUnixSeconds(kLaunch + c.secondsSinceLaunch);
    EXPECT_EQ(DateTimePlayGame::GetDaysPassed(), c.wantDays) << c.secondsSinceLaunch;
  }
}

TEST_F(DateTimePlayGameTest, ClockIsReadOncePerProcess) {
  PlayerPrefX::SetLong(DateTimePlayGame::DATE_INIT_KEY, kLaunch - 2 * 86400);
  EXPECT_EQ(DateTimePlayGame::GetDaysPassed(), 2);
  clock.Advance(std::chrono::hours(24 * 5));
  EXPECT_EQ(DateTimePlayGame::GetDaysPassed(), 2);
  EXPECT_EQ(DateTimePlayGame::now, kLaunch);
}

TEST_F(DateTimePlayGameTest, WithoutAStoredLaunchNoDaysHavePassed) {
  EXPECT_EQ(DateTimePlayGame::GetDaysPassed(), 0);
  // With nothing stored, the current time is taken as the first launch, so the difference is zero.
  EXPECT_EQ(DateTimePlayGame::firstTimePlay, kLaunch);
}

}  // namespace
}  // namespace quorvix
