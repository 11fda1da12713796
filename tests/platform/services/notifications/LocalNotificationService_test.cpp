/*
 * Drives LocalNotificationService through scheduling, delivery, opening, cancelling and
 * restarting, on a clock the tests move by hand so that nothing waits for real time. The fixture
 * owns that time, a scratch folder and the captured log lines. A typical test schedules a few
 * notifications, advances `now`, calls DeliverDue and then looks at the pending and delivered
 * lists. Services built one after another on the same path stand for successive runs of the game.
 * The process-wide service and the system that calls it each frame are tested at the end.
 */
#include "platform/services/notifications/LocalNotificationService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../device/ScratchDirectory.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/services/notifications/NotificationDeliverySystem.h"
#include "platform/services/notifications/NotificationService.h"

namespace qv {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// The clock and the log sink both point back into the fixture. A service local to a test body is
// destroyed before the fixture, so its clock stays valid for its whole life; a service handed to
// the process has to be dropped by the test itself.
class LocalNotificationServiceTest : public ::testing::Test {
 protected:
  LocalNotificationServiceTest() {
    // The sink receives a view, so each line is copied into a string that outlasts the logging
    // call.
    log::SetSink([this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
  }
  // A destructor body runs before the members are destroyed, so the sink is gone before logLines
  // is.
  ~LocalNotificationServiceTest() override { log::SetSink({}); }

  // Returns a function that reads `now` at each call, so moving `now` later also changes the time
  // seen by services already built.
  LocalNotificationService::Clock Clock() {
    return [this] { return now; };
  }
  std::filesystem::path File() const { return scratch.Path() / LocalNotificationService::kFileName; }

  // Keeps the order the service reports, so comparing the result checks the sequence as well as
  // the contents.
  std::vector<std::string> PendingIds(const NotificationService& service) const {
    std::vector<std::string> ids;
    for (const auto& pending : service.GetPendingLocalNotifications()) ids.push_back(pending.identifier);
    return ids;
  }

  // Matches a case-sensitive part of a line, so a test need not know the whole wording.
  bool Logged(const std::string& text) const {
    for (const auto& line : logLines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  ScratchDirectory scratch;
  // A fixed start 480,000 hours (20,000 days) after the clock's epoch. Fire times are then exact
  // sums that do not depend on the machine's time.
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(hours(480'000));
  std::vector<std::string> logLines;
};

TEST_F(LocalNotificationServiceTest, ReadyOnceInitialised) {
  LocalNotificationService service;
  EXPECT_FALSE(service.IsInitialized());
  service.Initialize();
  EXPECT_TRUE(service.IsInitialized());
}

TEST_F(LocalNotificationServiceTest, ScheduledNotificationsAreDueAfterTheirDelayInOrderOfScheduling) {
  LocalNotificationService service({}, Clock());
  const std::string first = service.ScheduleLocalNotification("A", "a", hours(6));
  // Scheduled second but due first, after 2 hours against 6. The pending list must still show it
  // second, which tells scheduling order from due order.
  const std::string second = service.ScheduleLocalNotification("B", "b", hours(2));
  EXPECT_NE(first, second);
  EXPECT_EQ(PendingIds(service), (std::vector<std::string>{first, second}));
  const auto pending = service.GetPendingLocalNotifications();
  EXPECT_EQ(pending[0].title, "A");
  EXPECT_EQ(pending[0].body, "a");
  EXPECT_EQ(pending[0].fireTime, now + hours(6));
  EXPECT_EQ(pending[1].fireTime, now + hours(2));
}

TEST_F(LocalNotificationServiceTest, DeliveryWaitsForTheClockAndIsLogged) {
  LocalNotificationService service({}, Clock());
  const std::string early = service.ScheduleLocalNotification("Early", "soon", hours(2));
  const std::string late = service.ScheduleLocalNotification("Late", "later", hours(6));
  // One second short of the first delay: nothing may come out. The next second makes the time
  // equal to the fire time, and that already counts as due.
  now += hours(2) - seconds(1);
  service.DeliverDue();
  EXPECT_TRUE(service.DeliveredNotifications().empty());
  now += seconds(1);
  service.DeliverDue();
  ASSERT_EQ(service.DeliveredNotifications().size(), 1u);
  EXPECT_EQ(service.DeliveredNotifications()[0].identifier, early);
  EXPECT_EQ(PendingIds(service), (std::vector<std::string>{late}));
  EXPECT_TRUE(Logged("Early"));
  // Both were scheduled the same way, so a title missing here shows that delivery, not scheduling,
  // writes it to the log.
  EXPECT_FALSE(Logged("Late"));
  now += hours(10);
  service.DeliverDue();
  EXPECT_EQ(service.DeliveredNotifications().size(), 2u);
  EXPECT_TRUE(service.GetPendingLocalNotifications().empty());
}

TEST_F(LocalNotificationServiceTest, CancelRemovesOneOrAll) {
  LocalNotificationService service({}, Clock());
  const std::string a = service.ScheduleLocalNotification("A", "a", hours(1));
  const std::string b = service.ScheduleLocalNotification("B", "b", hours(1));
  const std::string c = service.ScheduleLocalNotification("C", "c", hours(1));
  service.CancelLocalNotification(b);
  // An unknown identifier is ignored and leaves the other entries in place.
  service.CancelLocalNotification("no such id");
  EXPECT_EQ(PendingIds(service), (std::vector<std::string>{a, c}));
  service.CancelAllLocalNotifications();
  EXPECT_TRUE(service.GetPendingLocalNotifications().empty());
  // Moves past all three fire times, so a cancelled entry that was merely hidden from the list
  // would show up as delivered.
  now += hours(2);
  service.DeliverDue();
  EXPECT_TRUE(service.DeliveredNotifications().empty());
}

TEST_F(LocalNotificationServiceTest, InMemoryServiceWritesNoFile) {
  LocalNotificationService service({}, Clock());
  service.ScheduleLocalNotification("A", "a", hours(1));
  EXPECT_TRUE(std::filesystem::is_empty(scratch.Path()));
}

TEST_F(LocalNotificationServiceTest, PendingNotificationsAndIdentifiersSurviveARestart) {
  std::string kept;
  std::string cancelled;
  {
    // The inner scope ends the first service before the second one opens the same file.
    LocalNotificationService service(File(), Clock());
    // The check mark is outside ASCII, so the text also has to come through the file's encoding
    // unchanged.
    kept = service.ScheduleLocalNotification("Kept", "body ✓", hours(24));
    cancelled = service.ScheduleLocalNotification("Cancelled", "x", hours(48));
    service.CancelLocalNotification(cancelled);
  }
  LocalNotificationService restarted(File(), Clock());
  const auto pending = restarted.GetPendingLocalNotifications();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].identifier, kept);
  EXPECT_EQ(pending[0].title, "Kept");
  EXPECT_EQ(pending[0].body, "body ✓");
  EXPECT_EQ(pending[0].fireTime, now + hours(24));
  const std::string next = restarted.ScheduleLocalNotification("New", "n", hours(1));
  EXPECT_NE(next, kept);
  // The cancelled entry is no longer pending, so a scheme that looked just at what is still
  // pending could hand its identifier out again.
  EXPECT_NE(next, cancelled) << "an identifier is never handed out twice";
}

TEST_F(LocalNotificationServiceTest, NotificationsDueWhileTheGameWasClosedAreDeliveredOnTheFirstFrame) {
  std::string id;
  {
    LocalNotificationService service(File(), Clock());
    id = service.ScheduleLocalNotification("Reminder", "come back", hours(6));
  }
  // 30 hours pass with no service alive, well beyond the 6 hour delay.
  now += hours(30);
  LocalNotificationService restarted(File(), Clock());
  restarted.DeliverDue();
  ASSERT_EQ(restarted.DeliveredNotifications().size(), 1u);
  EXPECT_EQ(restarted.DeliveredNotifications()[0].identifier, id);
  // A third service on the same file finds nothing pending: delivery was written back, so the next
  // run does not repeat it.
  EXPECT_TRUE(LocalNotificationService(File(), Clock()).GetPendingLocalNotifications().empty());
}

TEST_F(LocalNotificationServiceTest, ADamagedFileIsReplacedWithAWarning) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // service reads it. It breaks off inside an object and cannot be parsed.
  std::ofstream(File()) << "{\"pending\": [ {\"identifier\": 3";
  LocalNotificationService service(File(), Clock());
  EXPECT_TRUE(service.GetPendingLocalNotifications().empty());
  EXPECT_TRUE(Logged("damaged"));
  const std::string id = service.ScheduleLocalNotification("A", "a", hours(1));
  // Read while the service is still alive, so the file must have been rewritten by the scheduling
  // call and not on destruction. parse throws if damaged text is left.
  std::ifstream in(File());
  const nlohmann::json stored = nlohmann::json::parse(in);
  EXPECT_EQ(stored["pending"].size(), 1u);
  EXPECT_EQ(stored["pending"][0]["identifier"], id);
}

TEST_F(LocalNotificationServiceTest, AnUnwritableFileWarnsOnceAndTheServiceGoesOnInMemory) {
  // The parent folder does not exist, so the file cannot be created. Two schedules mean two
  // changes to keep, yet one warning is allowed.
  LocalNotificationService service(scratch.Path() / "missing-folder" / "notifications.json", Clock());
  service.ScheduleLocalNotification("A", "a", hours(1));
  service.ScheduleLocalNotification("B", "b", hours(1));
  EXPECT_EQ(service.GetPendingLocalNotifications().size(), 2u);
  int warnings = 0;
  // The comparison binds tighter than +=, so each matching line adds one.
  for (const auto& line : logLines) warnings += line.find("cannot be kept") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(LocalNotificationServiceTest, OpeningADeliveredNotificationReachesTheListenerOnce) {
  LocalNotificationService service({}, Clock());
  std::vector<std::string> opened;
  // Listener is filled by position: local notification opened, remote notification, push token,
  // local notification due.
  service.SetListener({[&](const LocalNotification& n) { opened.push_back(n.title + "/" + n.body); }, {}, {}, {}});
  const std::string id = service.ScheduleLocalNotification("Title", "Body", hours(1));
  EXPECT_FALSE(service.OpenDelivered(id)) << "not delivered yet";
  now += hours(1);
  service.DeliverDue();
  EXPECT_TRUE(service.OpenDelivered(id));
  // Opening takes the entry off the delivered list, so a second attempt finds nothing and the
  // listener is not called again.
  EXPECT_FALSE(service.OpenDelivered(id));
  EXPECT_EQ(opened, (std::vector<std::string>{"Title/Body"}));
  EXPECT_TRUE(service.DeliveredNotifications().empty());
}

TEST_F(LocalNotificationServiceTest, RemoteNotificationsAndTokensReachTheListener) {
  LocalNotificationService service;
  std::vector<std::string> received;
  service.SetListener({{},
                       [&](const RemoteNotification& n) {
                         for (const auto& [key, value] : n.data) received.push_back(key + "=" + value);
                       },
                       [&](const std::string& token) { received.push_back("token " + token); },
                       {}});
  // The outer braces make the RemoteNotification, the next pair its data, the inner ones the key
  // and value pairs.
  service.OpenRemoteNotification({{{"a", "1"}, {"b", "2"}}});
  service.ReceivePushToken("abc");
  EXPECT_EQ(received, (std::vector<std::string>{"a=1", "b=2", "token abc"}));
}

TEST_F(LocalNotificationServiceTest, AnEmptyListenerUnregistersEveryCallback) {
  LocalNotificationService service({}, Clock());
  int calls = 0;
  service.SetListener({[&](const LocalNotification&) { ++calls; }, [&](const RemoteNotification&) { ++calls; },
                       [&](const std::string&) { ++calls; }, [&](const LocalNotification&) { ++calls; }});
  // Replaces all four callbacks with empty functions. Calling an empty std::function throws, so
  // the service has to check each one; the steps below pass through all four events.
  service.SetListener({});
  // With no delay it is due at once, without moving the clock.
  const std::string id = service.ScheduleLocalNotification("A", "a", seconds(0));
  service.DeliverDue();
  // The result says whether the notification was there to open, not whether a listener heard of
  // it.
  EXPECT_TRUE(service.OpenDelivered(id));
  service.OpenRemoteNotification({{{"a", "1"}}});
  service.ReceivePushToken("abc");
  EXPECT_EQ(calls, 0);
}

// No shade shows a desktop notification: the game is handed each one that comes due, once, and
// those that came due before it listened (the game was closed) as soon as it does.
TEST_F(LocalNotificationServiceTest, DueNotificationsAreHandedToTheGameOnceEvenIfTheyCameBeforeItListened) {
  std::vector<std::string> shown;
  NotificationService::Listener listener;
  listener.onLocalNotificationDue = [&](const LocalNotification& n) { shown.push_back(n.title); };
  LocalNotificationService service({}, Clock());
  service.ScheduleLocalNotification("While closed", "a", hours(1));
  service.ScheduleLocalNotification("While playing", "b", hours(3));
  // Two hours in, the 1 hour notification is due and the 3 hour one is not.
  now += hours(2);
  service.DeliverDue();
  EXPECT_TRUE(shown.empty());
  // Registering hands over what was delivered earlier, with no further DeliverDue.
  service.SetListener(listener);
  EXPECT_EQ(shown, (std::vector<std::string>{"While closed"}));
  now += hours(2);
  service.DeliverDue();
  // Neither another delivery pass nor registering again may repeat a notification already shown.
  service.DeliverDue();
  service.SetListener(listener);
  EXPECT_EQ(shown, (std::vector<std::string>{"While closed", "While playing"}));
}

TEST_F(LocalNotificationServiceTest, TheDeliverySystemDeliversEachFrame) {
  auto owned = std::make_unique<LocalNotificationService>(std::filesystem::path{}, Clock());
  // Taken before ownership moves away; it stays usable until the process service is replaced
  // below.
  LocalNotificationService& service = *owned;
  NotificationService::SetCurrent(std::move(owned));
  World world;
  world.AddSystem<NotificationDeliverySystem>();
  service.ScheduleLocalNotification("A", "a", seconds(1));
  // A step of the world does not move `now`, so the notification stays pending: the service's own
  // clock decides, not the frame time.
  world.Step(1.f / 60);
  EXPECT_TRUE(service.DeliveredNotifications().empty());
  now += seconds(1);
  world.Step(1.f / 60);
  EXPECT_EQ(service.DeliveredNotifications().size(), 1u);
  // The service's clock reads this fixture's `now`, so it must not stay current after the test
  // ends.
  NotificationService::SetCurrent(nullptr);
}

TEST_F(LocalNotificationServiceTest, TheProcessServiceIsALocalOneUntilSet) {
  NotificationService::SetCurrent(nullptr);
  // Current returns a reference even after null was set. The pointer form of dynamic_cast gives
  // null for another type, so the check covers the type too.
  EXPECT_NE(dynamic_cast<LocalNotificationService*>(&NotificationService::Current()), nullptr);
}

}  // namespace
}  // namespace qv
