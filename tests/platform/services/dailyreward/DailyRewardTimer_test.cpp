/*
 * Tests a seven-day reward calendar in which a new day becomes claimable 24 hours after the last
 * claim. Time comes from a clock that the fixture controls, and claims are kept in an in-memory
 * preferences store, so no test has to wait or touch the disk. The usual path is to create a
 * timer, claim, move the clock with Wait and look at the claimable day and the time left.
 */
#include "platform/services/dailyreward/DailyRewardTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPrefsStore.h"

namespace qv {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// The clock and the store are set globally, not per timer, so the fixture installs both before a
// test and takes them back afterwards.
class DailyRewardTimerTest : public ::testing::Test {
 protected:
  DailyRewardTimerTest() {
    PrefsStore::SetCurrent(std::make_unique<MemoryPrefsStore>());
    DailyRewardTimer::SetClock([this] { return now; });
  }
  ~DailyRewardTimerTest() override {
    // The installed clock captures this fixture, so it must not stay in place once the fixture is
    // gone.
    DailyRewardTimer::SetClock({});
    PrefsStore::SetCurrent(nullptr);
  }

  // The construction scope stays open until the return, so the rewards and the missed-day setting
  // are filled in before it closes. The seven rewards give the calendar its length.
  DailyRewardTimer& Create(bool restartAfterMissedDay = false) {
    World::ConstructionScope scope(world);
    auto& timer = world.CreateObject("DailyRewardTimer").AddComponent<DailyRewardTimer>();
    timer.rewards.assign(7, DailyReward{"Coin", 100, "UiCoin"});
    timer.restartAfterMissedDay = restartAfterMissedDay;
    return timer;
  }

  // Claims and returns the day the claim event reported (0 for none).
  static int Claim(DailyRewardTimer& timer) {
    int claimed = 0;
    timer.onClaimPrize = [&claimed](int day) { claimed = day; };
    timer.ClaimPrize();
    // Cleared because the callback refers to the local variable above, which ends with this
    // function.
    timer.onClaimPrize = {};
    return claimed;
  }

  // Moving the clock alone doesn't tell the timer, so it is asked to check again. A negative span
  // sets the clock back.
  void Wait(seconds span, DailyRewardTimer& timer) {
    now += span;
    timer.CheckRewards();
  }

  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(seconds(1'800'000'000));
  World world;
};

TEST_F(DailyRewardTimerTest, FirstLaunchOffersDayOneAtOnceWithNothingToWaitFor) {
  DailyRewardTimer& timer = Create();
  EXPECT_EQ(timer.ClaimableDay(), 1);
  EXPECT_EQ(timer.LastClaimedDay(), 0);
  EXPECT_LE(timer.TimeLeft().count(), 0);
  EXPECT_EQ(Claim(timer), 1);
  EXPECT_EQ(timer.LastClaimedDay(), 1);
  EXPECT_EQ(timer.ClaimableDay(), 0);
  EXPECT_EQ(timer.TimeLeft(), hours(24));
}

TEST_F(DailyRewardTimerTest, TheNextDayComesExactlyTwentyFourHoursAfterTheClaim) {
  DailyRewardTimer& timer = Create();
  Claim(timer);
  // Leaves 30 seconds of the 24 hours, so both sides of the limit are tested: nothing at 30
  // seconds before, day 2 exactly on it.
  Wait(hours(24) - seconds(30), timer);
  EXPECT_EQ(timer.ClaimableDay(), 0);
  EXPECT_EQ(DailyRewardTimer::FormatClock(timer.TimeLeft()), "00:00:30");
  EXPECT_EQ(Claim(timer), 0) << "nothing is claimable before the day is up";
  EXPECT_EQ(timer.LastClaimedDay(), 1);
  Wait(seconds(30), timer);
  EXPECT_EQ(timer.ClaimableDay(), 2);
  EXPECT_EQ(timer.TimeLeft().count(), 0);
}

TEST_F(DailyRewardTimerTest, AfterTheLastDayTheCalendarStartsAgainAtDayOne) {
  DailyRewardTimer& timer = Create();
  // Each round claims one day and waits for the next. After day 7 the count wraps, so the last
  // wait offers day 1 and not day 8.
  for (int day = 1; day <= 7; ++day) {
    EXPECT_EQ(Claim(timer), day);
    Wait(hours(24), timer);
  }
  EXPECT_EQ(timer.ClaimableDay(), 1);
}

TEST_F(DailyRewardTimerTest, AMissedDayRestartsOnlyWhenTheTimerIsSetSo) {
  for (const bool restart : {false, true}) {
    // A fresh store per round, otherwise the second timer would start from the claims of the
    // first.
    PrefsStore::SetCurrent(std::make_unique<MemoryPrefsStore>());
    DailyRewardTimer& timer = Create(restart);
    Claim(timer);
    Wait(hours(24), timer);
    Claim(timer);
    // Day 3 was due 24 hours after the second claim. Waiting 48 lets a whole day pass unclaimed,
    // which returns to day 1 with the setting and leaves day 3 on offer without it.
    Wait(hours(48), timer);
    EXPECT_EQ(timer.ClaimableDay(), restart ? 1 : 3) << "restart after a missed day: " << restart;
  }
}

TEST_F(DailyRewardTimerTest, AClockSetBackGainsNoDay) {
  DailyRewardTimer& timer = Create();
  Claim(timer);
  // The claim now lies 72 hours ahead of the clock, so the wait is 72 + 24 = 96 hours. The hours
  // in the text run past 24 and don't turn into days.
  Wait(-hours(72), timer);
  EXPECT_EQ(timer.ClaimableDay(), 0);
  EXPECT_EQ(timer.TimeLeft(), hours(96)) << "the wait runs to a day after the claim";
  EXPECT_EQ(DailyRewardTimer::FormatClock(timer.TimeLeft()), "96:00:00");
  // Ends 23 hours after the claim, since the first 72 only undo the step back. One more hour
  // completes the day.
  Wait(hours(72) + hours(23), timer);
  EXPECT_EQ(timer.ClaimableDay(), 0) << "back at the true time, the day is not yet up";
  Wait(hours(1), timer);
  EXPECT_EQ(Claim(timer), 2);
}

TEST_F(DailyRewardTimerTest, TheClaimSurvivesANewTimerOverTheSameStore) {
  Claim(Create());
  world.Destroy(*world.Find("DailyRewardTimer"));
  // Lets the destruction take effect, so the second timer can learn of the claim only from the
  // store.
  world.Step(0);
  now += hours(24);
  EXPECT_EQ(Create().ClaimableDay(), 2);
}

TEST_F(DailyRewardTimerTest, TimeTextsHaveTwoDigitsPerPart) {
  const seconds span = hours(5) + std::chrono::minutes(7) + seconds(9);
  EXPECT_EQ(DailyRewardTimer::FormatClock(span), "05:07:09");
  EXPECT_EQ(DailyRewardTimer::FormatUnits(span), "05h 07m 09s");
  // A negative span shows as zero, so a timer that is overdue never displays a minus sign.
  EXPECT_EQ(DailyRewardTimer::FormatClock(seconds(-4)), "00:00:00");
}

}  // namespace
}  // namespace qv
