/*
 * Tests the reminders from the start-up check to the analytics of an opened notification. Most
 * cases bring the online services up, add a Notification component and then compare what the local
 * notification service holds with the fixture's own clock, now. Scheduling waits for two things in
 * turn: the start-up check and the service being ready. Each run clears the old reminders but
 * keeps the daily-reward one whose identifier is stored in the preferences. Disabling the
 * component removes its callbacks.
 */
#include "online/Notification.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PromptsFixture.h"
#include "online/OnlineServicesManager.h"
#include "platform/prefs/PrefsStore.h"
#include "profile/KeyGame.h"

namespace quorvix::testing {
namespace {

using std::chrono::hours;

// Waits for the test's own start-up check instead of the process's.
class NotificationUnderTest : public Notification {
 public:
  explicit NotificationUnderTest(OnlineServicesManager& services) : services(&services) {}

 protected:
  OnlineServicesManager& OnlineServices() const override { return *services; }

 private:
  // Not owned; the services object must outlive the component.
  OnlineServicesManager* services;
};

// A service that becomes ready only after a number of polls, or never.
class SlowService : public qv::LocalNotificationService {
 public:
  SlowService(int readyAfterPolls, Clock clock)
      : LocalNotificationService({}, std::move(clock)), readyAfterPolls(readyAfterPolls) {}

  // Every call counts as a poll, including the early ones. With readyAfterPolls at 5 the sixth
  // call is the first that can return true, and it still depends on the real service.
  bool IsInitialized() const override { return ++polls > readyAfterPolls && LocalNotificationService::IsInitialized(); }

  int readyAfterPolls;
  // Mutable because the const IsInitialized does the counting.
  mutable int polls = 0;
};

class NotificationTest : public PromptsFixture {
 protected:
  // Ten in the morning falls in the band whose same-day reminder comes six hours later, which is
  // why most cases expect 6 and 24.
  NotificationTest() { SetLocalTime(10); }

  // A run whose start-up check has already succeeded.
  void StartOnline() {
    // Runs the check to its end before any Notification exists, so a component added afterwards
    // need not wait for it.
    StartRun().CheckAndFixDependenciesAsync({});
    Settle();
    ASSERT_TRUE(online->IsInitSuccessful());
  }

  // Dereferences online, so StartRun or StartOnline has to come first.
  NotificationUnderTest& CreateNotification() {
    notification = &world.CreateObject("Notification").AddComponent<NotificationUnderTest>(*online);
    return *notification;
  }

  // Hours from now of every pending notification, in order.
  std::vector<int64_t> PendingHours() const {
    std::vector<int64_t> delays;
    for (const auto& pending : localNotifications->GetPendingLocalNotifications()) {
      // The cast drops any part of an hour. The list is sorted so that the order of scheduling
      // does not matter.
      delays.push_back(std::chrono::duration_cast<hours>(pending.fireTime - now).count());
    }
    std::sort(delays.begin(), delays.end());
    return delays;
  }

  std::vector<nlohmann::json> Clicks() const {
    std::vector<nlohmann::json> clicks;
    for (const auto& line : AnalyticsLines()) {
      // Keeps only the click events, so anything else logged at start-up does not disturb the
      // counts.
      if (line["name"] == "notification_click") clicks.push_back(line["params"]);
    }
    return clicks;
  }

  // Writes the preference that tells the next set-up which pending notification to spare.
  void StoreDailyRewardId(const std::string& identifier) {
    qv::PrefsStore::Current().SetString(KeyGame::LAST_DAILY_REWARD_NOTIFICATION_ID, identifier);
  }

  NotificationUnderTest* notification = nullptr;
};

struct ScheduleCase {
  int hour;
  int minute;
  bool dailyRewardPending;
  std::vector<int64_t> hoursAhead;
};

class ReminderScheduleTest : public NotificationTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ReminderScheduleTest, RemindersByLocalHour) {
  const ScheduleCase& schedule = GetParam();
  SetLocalTime(schedule.hour, schedule.minute);
  std::string dailyId;
  if (schedule.dailyRewardPending) {
    // Scheduled and stored before the component exists, because set-up decides what to cancel as
    // soon as it runs.
    dailyId = localNotifications->ScheduleLocalNotification("daily", "reward", hours(24));
    StoreDailyRewardId(dailyId);
  }
  StartOnline();
  CreateNotification();
  std::vector<int64_t> expected = schedule.hoursAhead;
  // A pending daily reward takes the place of the 24-hour reminder: at 2:00 the table lists 6 and
  // the later ones, and the 24 comes from the reward alone.
  if (schedule.dailyRewardPending) expected.push_back(24);  // the kept daily-reward notification
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(PendingHours(), expected) << schedule.hour << ":" << schedule.minute;
}

// The reminders that do not depend on the hour, at 2, 3, 6, 7, 14, 21 and 30 days.
const std::vector<int64_t> kLater{48, 72, 144, 168, 336, 504, 720};

// Puts the reminders that vary with the case ahead of the fixed ones; given in ascending order,
// the result matches PendingHours directly.
std::vector<int64_t> With(std::vector<int64_t> first) {
  first.insert(first.end(), kLater.begin(), kLater.end());
  return first;
}

// The cases sit on both sides of each change of band: no same-day reminder before 2:00, then 6
// hours ahead until 15:59, 2 until 19:59 and 13 until midnight. This keeps the early reminder
// between 08:00 and 21:59: 15:59 plus 6 is 21:59, and 20:00 plus 13 is 09:00 the next morning.
INSTANTIATE_TEST_SUITE_P(
    Hours, ReminderScheduleTest,
    ::testing::Values(ScheduleCase{0, 0, false, With({24})}, ScheduleCase{1, 30, false, With({24})},
                      ScheduleCase{1, 59, false, With({24})}, ScheduleCase{2, 0, false, With({6, 24})},
                      ScheduleCase{15, 59, false, With({6, 24})}, ScheduleCase{16, 0, false, With({2, 24})},
                      ScheduleCase{19, 59, false, With({2, 24})}, ScheduleCase{20, 0, false, With({13, 24})},
                      ScheduleCase{23, 59, false, With({13, 24})}, ScheduleCase{1, 30, true, With({})},
                      ScheduleCase{2, 0, true, With({6})}, ScheduleCase{17, 0, true, With({2})},
                      ScheduleCase{21, 0, true, With({13})}));

TEST_F(NotificationTest, SetUpKeepsTheStoredDailyRewardNotificationAndCancelsTheRest) {
  const std::string oldReminder = localNotifications->ScheduleLocalNotification("old", "reminder", hours(5));
  const std::string daily = localNotifications->ScheduleLocalNotification("daily", "reward", hours(20));
  StoreDailyRewardId(daily);
  StartOnline();
  CreateNotification();
  const auto pending = localNotifications->GetPendingLocalNotifications();
  EXPECT_EQ(pending.size(), 9u);  // the daily one, the same-day one and seven later ones
  EXPECT_EQ(std::count_if(pending.begin(), pending.end(), [&](const auto& n) { return n.identifier == daily; }), 1);
  EXPECT_EQ(std::count_if(pending.begin(), pending.end(), [&](const auto& n) { return n.identifier == oldReminder; }),
            0);
}

// Without a stored identifier nothing marks the reward notification as special, so it is cancelled
// like any other.
TEST_F(NotificationTest, SetUpWithoutADailyRewardNotificationCancelsEveryPendingOne) {
  localNotifications->ScheduleLocalNotification("old", "reminder", hours(5));
  localNotifications->ScheduleLocalNotification("daily", "reward", hours(20));
  StartOnline();
  CreateNotification();
  EXPECT_EQ(PendingHours(), With({6, 24}));
  for (const auto& pending : localNotifications->GetPendingLocalNotifications()) EXPECT_NE(pending.title, "old");
}

TEST_F(NotificationTest, AnotherRunReplacesTheRemindersInsteadOfAddingToThem) {
  StartOnline();
  CreateNotification();
  // Switching the object off and on starts a second scheduling run; the list must come out the
  // same, not doubled.
  notification->gameObject().SetActive(false);
  notification->gameObject().SetActive(true);
  EXPECT_EQ(PendingHours(), With({6, 24}));
}

TEST_F(NotificationTest, WaitsForTheStartUpCheckBeforeTouchingTheService) {
  StartRun();
  CreateNotification();
  // Thirty frames without the check having run: the service must not even be initialised, which
  // also holds back its effects on the device.
  for (int frame = 0; frame < 30; ++frame) world.Step(kFrame);
  EXPECT_FALSE(localNotifications->IsInitialized());
  EXPECT_FALSE(notification->isSubscribeEvent);
  online->CheckAndFixDependenciesAsync({});
  Settle();
  EXPECT_TRUE(notification->isSubscribeEvent);
  EXPECT_EQ(PendingHours(), With({6, 24}));
}

// The check finishes after the component was disabled, and its late result must not start the
// service.
TEST_F(NotificationTest, DisabledBeforeTheStartUpCheckNeverStarts) {
  StartRun();
  CreateNotification();
  notification->gameObject().SetActive(false);
  online->CheckAndFixDependenciesAsync({});
  Settle();
  EXPECT_FALSE(localNotifications->IsInitialized());
  EXPECT_TRUE(localNotifications->GetPendingLocalNotifications().empty());
}

TEST_F(NotificationTest, PollsTheServiceEveryTenthOfASecondUntilItIsReady) {
  auto slow = std::make_unique<SlowService>(5, [this] { return now; });
  // The reference is taken before ownership moves to NotificationService. This service replaces
  // the current one, so the counts below are read from it and not from localNotifications.
  SlowService& service = *slow;
  qv::NotificationService::SetCurrent(std::move(slow));
  StartOnline();
  CreateNotification();
  EXPECT_FALSE(notification->isSubscribeEvent);
  RunRealSeconds(0.45);
  EXPECT_FALSE(notification->isSubscribeEvent);
  // Polls fall at 0, 0.1, 0.2, 0.3 and 0.4 seconds, five in all and each one refused. The sixth,
  // at 0.5, succeeds within the next wait.
  EXPECT_EQ(service.polls, 5);
  RunRealSeconds(0.1);
  EXPECT_TRUE(notification->isSubscribeEvent);
  // At ten o'clock that is one reminder after 6 hours, one after 24 and the seven later ones.
  EXPECT_EQ(service.GetPendingLocalNotifications().size(), 9u);
}

TEST_F(NotificationTest, AServiceThatNeverInitialisesKeepsThePollGoing) {
  auto never = std::make_unique<SlowService>(1'000'000, [this] { return now; });
  SlowService& service = *never;
  qv::NotificationService::SetCurrent(std::move(never));
  StartOnline();
  CreateNotification();
  RunRealSeconds(30);
  EXPECT_FALSE(notification->isSubscribeEvent);
  // Thirty seconds at a tenth each make 300 polls plus the first one; the margin of 2 allows for
  // frame rounding.
  EXPECT_NEAR(service.polls, 301, 2);
  EXPECT_TRUE(service.GetPendingLocalNotifications().empty());
}

TEST_F(NotificationTest, RemindersCarryTextsFromTheTables) {
  const std::set<std::string> titles{"Quorvix is waiting for you!", "Let's fight with opponents", "Race Now🏃",
                                     "🔥Hurry up!!!", "Come back to Quorvix", "Race Now", "Come back to Glimmerun",
                                     "🎉IMMEDIATELY", "COME ON🙌", "Let's have fun😄"};
  const std::set<std::string> bodies{"Quorvix is calling!📞", "The opponent is waiting for you",
                                     "Join the race now🏃"};
  std::set<std::string> seenTitles;
  std::set<std::string> seenBodies;
  StartOnline();
  CreateNotification();
  // Texts vary from run to run, so it takes many runs to see them all: 40 runs of nine reminders
  // give 360 titles and bodies to look at.
  for (int run = 0; run < 40; ++run) {
    notification->gameObject().SetActive(false);
    notification->gameObject().SetActive(true);
    for (const auto& pending : localNotifications->GetPendingLocalNotifications()) {
      EXPECT_TRUE(titles.contains(pending.title)) << pending.title;
      EXPECT_TRUE(bodies.contains(pending.body)) << pending.body;
      seenTitles.insert(pending.title);
      seenBodies.insert(pending.body);
    }
  }
  // The checks inside the loop catch a text that is not in the tables; these two catch a table
  // entry that never gets used.
  EXPECT_EQ(seenTitles, titles);
  EXPECT_EQ(seenBodies, bodies);
}

TEST_F(NotificationTest, DailyRewardNotificationIsDueInADayAndRemembered) {
  for (int day = 0; day <= Notification::kLastRewardDay; ++day) {
    // Cleared each time so that exactly one notification, the one for this day, is pending.
    localNotifications->CancelAllLocalNotifications();
    Notification::SetDailyRewardNotification(day);
    const auto pending = localNotifications->GetPendingLocalNotifications();
    ASSERT_EQ(pending.size(), 1u) << day;
    EXPECT_EQ(pending[0].title, "🎁Your daily reward is ready🎁");
    EXPECT_EQ(pending[0].body, "Hurry up. Claim your prize!!!");
    EXPECT_EQ(pending[0].fireTime - now, hours(24));
    // The stored identifier has to match the scheduled one, or the next set-up would cancel the
    // reward notification with the old reminders.
    EXPECT_EQ(KeyGame::ReadString(KeyGame::LAST_DAILY_REWARD_NOTIFICATION_ID), pending[0].identifier);
  }
}

TEST_F(NotificationTest, AfterTheLastRewardDayTheStoredIdentifierGoesAndNothingIsScheduled) {
  // Any stored identifier will do; the case shows that it is removed once the reward days are
  // over.
  StoreDailyRewardId("12");
  Notification::SetDailyRewardNotification(Notification::kLastRewardDay + 1);
  EXPECT_TRUE(localNotifications->GetPendingLocalNotifications().empty());
  EXPECT_FALSE(qv::PrefsStore::Current().HasKey(KeyGame::LAST_DAILY_REWARD_NOTIFICATION_ID));
}

TEST_F(NotificationTest, OpeningALocalNotificationLogsItsTitleAndBody) {
  StartOnline();
  CreateNotification();
  // Scheduled after set-up, which would otherwise cancel it.
  const std::string id = localNotifications->ScheduleLocalNotification("Title", "Body", hours(1));
  // Moves the clock to the moment this notification is due, still well before the first reminder
  // at 6 hours.
  now += hours(1);
  localNotifications->DeliverDue();
  ASSERT_TRUE(localNotifications->OpenDelivered(id));
  const auto clicks = Clicks();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["type"], "local");
  EXPECT_EQ(clicks[0]["title"], "Title");
  EXPECT_EQ(clicks[0]["body"], "Body");
}

// Each pair becomes its own click event, with the key as the title and the value as the body, so
// two pairs give two events.
TEST_F(NotificationTest, OpeningARemoteNotificationLogsEveryPairOfItsPayload) {
  StartOnline();
  CreateNotification();
  localNotifications->OpenRemoteNotification({{{"campaign", "spring"}, {"offer", "skins"}}});
  const auto clicks = Clicks();
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0]["type"], "remote");
  EXPECT_EQ(clicks[0]["title"], "campaign");
  EXPECT_EQ(clicks[0]["body"], "spring");
  EXPECT_EQ(clicks[1]["title"], "offer");
  EXPECT_EQ(clicks[1]["body"], "skins");
}

TEST_F(NotificationTest, ARemoteNotificationWithAnEmptyPayloadLogsNothing) {
  StartOnline();
  CreateNotification();
  localNotifications->OpenRemoteNotification({});
  EXPECT_TRUE(Clicks().empty());
}

TEST_F(NotificationTest, APushTokenIsNeitherStoredNorLogged) {
  StartOnline();
  CreateNotification();
  // Counted after start-up, so that only lines caused by the token could change it.
  const size_t linesBefore = logLines.size();
  localNotifications->ReceivePushToken("secret-token-123");
  EXPECT_FALSE(Logged("secret-token-123"));
  EXPECT_EQ(logLines.size(), linesBefore);
  EXPECT_TRUE(Clicks().empty());
}

TEST_F(NotificationTest, DisablingUnregistersTheCallbacks) {
  StartOnline();
  CreateNotification();
  ASSERT_TRUE(notification->isSubscribeEvent);
  notification->gameObject().SetActive(false);
  EXPECT_FALSE(notification->isSubscribeEvent);
  // The service still delivers the opening, so the missing click event shows that the callback is
  // gone.
  localNotifications->OpenRemoteNotification({{{"campaign", "spring"}}});
  EXPECT_TRUE(Clicks().empty());
}

}  // namespace
}  // namespace quorvix::testing
