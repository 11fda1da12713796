/*
 * Schedules the local reminders that call the player back and reacts to notifications that are
 * opened or fall due. Once the online services are up, a routine starts the notification service,
 * registers the callbacks and replaces the pending reminders with a new set counted from now. The
 * daily reward's notification is the exception: its id is kept in the prefs and spares it from
 * that cleanup. Opened notifications go to the event tracker, due ones become toasts.
 */
#include "online/Notification.h"

#include <time.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/GameEventTracker.h"
#include "online/OnlineServicesManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/services/notifications/NotificationService.h"
#include "profile/KeyGame.h"
#include "profile/ToolUtils.h"
#include "ui/ToastUIScript.h"

namespace quorvix {

QV_COMPONENT(Notification);

namespace {

using std::chrono::hours;

// A localisation key with the symbols joined before and after its text.
struct ReminderText {
  // Views are enough here because the tables below refer to string literals, which live as long as
  // the program.
  std::string_view before;
  std::string_view key;
  std::string_view after;

  std::string Text() const {
    return std::string(before) + qv::LocalizationTable::Current().Get(key) + std::string(after);
  }
};

// Rows are drawn at random, so a title listed twice, such as the one about fighting opponents,
// takes 2 of the 13 places in the draw.
constexpr std::array<ReminderText, 13> kTitles{{
    {"", "Notification/Quorvix is waiting for you!", ""},
    {"", "Notification/Let's fight with opponents", ""},
    {"", "Notification/Race Now", "🏃"},
    {"🔥", "Notification/Hurry up!!!", ""},
    {"", "Notification/Come back to Quorvix", ""},
    {"", "Notification/Let's fight with opponents", ""},
    {"", "Notification/Race Now", ""},
    {"🔥", "Notification/Hurry up!!!", ""},
    {"", "Notification/Come back to Glimmerun", ""},
    {"", "Notification/Come back to Quorvix", ""},
    {"🎉", "Notification/IMMEDIATELY", ""},
    {"", "Notification/COME ON", "🙌"},
    {"", "Notification/Let's have fun", "😄"},
}};

constexpr std::array<ReminderText, 3> kBodies{{
    {"", "Notification/Quorvix is calling!", "📞"},
    {"", "Notification/The opponent is waiting for you", ""},
    {"", "Notification/Join the race now", "🏃"},
}};

constexpr ReminderText kDailyRewardTitle{"🎁", "Notification/Your daily reward is ready", "🎁"};
constexpr ReminderText kDailyRewardBody{"", "Notification/Hurry up. Claim your prize!!!", ""};

constexpr hours kDailyRewardDelay{24};
// In days: 2, 3, 6, 7, 14, 21 and 30.
constexpr std::array<hours, 7> kLaterReminders{hours{48},  hours{72},  hours{144}, hours{168},
                                               hours{336}, hours{504}, hours{720}};

// The same-day reminder by the local hour; none late at night.
std::optional<hours> SameDayReminder(int localHour) {
  // The delays keep the reminder between 8:00 and 21:59 local time, barring a clock change: 2:00
  // plus 6 hours gives 8:00, 19:59 plus 2 gives 21:59, and 20:00 plus 13 gives 9:00 the next
  // morning. Hours 0 and 1 match no case and get no reminder.
  if (localHour >= 2 && localHour <= 15) return hours{6};
  if (localHour >= 16 && localHour <= 19) return hours{2};
  if (localHour >= 20) return hours{13};
  return std::nullopt;
}

int LocalHour() {
  const time_t now = static_cast<time_t>(ToolUtils::GetCurrentUnixTimestampSeconds());
  tm local{};
  localtime_r(&now, &local);
  return local.tm_hour;
}

}  // namespace

OnlineServicesManager& Notification::OnlineServices() const { return OnlineServicesManager::GetInstance(); }

void Notification::OnEnable() {
  OnlineServicesManager& online = OnlineServices();
  if (online.IsInitSuccessful()) {
    StartRoutine(InitNotification());
    return;
  }
  // The handler removes itself, so only the first init event starts the routine. The id must be
  // used before the reset, which empties the optional.
  initSuccessfulHandler = online.EventInitSuccessful().Add([this] {
    OnlineServices().EventInitSuccessful().Remove(*initSuccessfulHandler);
    initSuccessfulHandler.reset();
    StartRoutine(InitNotification());
  });
}

// The callback for due notifications captures this, so an empty listener has to replace it once
// the component is disabled. isSubscribeEvent tells whether the routine got as far as registering;
// if the init event is still awaited, its handler is removed instead.
void Notification::OnDisable() {
  if (isSubscribeEvent) {
    qv::NotificationService::Current().SetListener({});
    isSubscribeEvent = false;
  }
  if (initSuccessfulHandler) {
    OnlineServices().EventInitSuccessful().Remove(*initSuccessfulHandler);
    initSuccessfulHandler.reset();
  }
}

// Initialisation is polled, and neither the listener nor any reminder is set before it is done.
qv::Routine Notification::InitNotification() {
  qv::NotificationService& service = qv::NotificationService::Current();
  service.Initialize();
  while (!service.IsInitialized()) co_await qv::WaitRealSeconds{kInitialisePollSeconds};
  service.SetListener({&Notification::OnLocalNotificationOpened, &Notification::OnRemoteNotificationOpened,
                       [](const std::string&) {},
                       [this](const qv::LocalNotification& notification) { ShowDue(notification); }});
  isSubscribeEvent = true;
  SetUp();
}

// Clears the pending reminders first, as otherwise each run would add another set. With a stored
// daily reward id all but that notification are cancelled; without one all of them go.
void Notification::SetUp() {
  qv::NotificationService& service = qv::NotificationService::Current();
  const std::string dailyRewardId = KeyGame::ReadString(KeyGame::LAST_DAILY_REWARD_NOTIFICATION_ID);
  if (dailyRewardId.empty()) {
    service.CancelAllLocalNotifications();
  } else {
    for (const qv::LocalNotification& pending : service.GetPendingLocalNotifications()) {
      if (pending.identifier != dailyRewardId) service.CancelLocalNotification(pending.identifier);
    }
  }
  ScheduleReminders(LocalHour(), !dailyRewardId.empty());
}

// At 10:00 without a daily reward notification this schedules nine reminders: after 6 hours, after
// 24 hours and the seven later ones. At 1:00 with one it schedules only the seven, as the reward's
// own notification stands in for the 24-hour reminder.
void Notification::ScheduleReminders(int localHour, bool hasDailyRewardNotification) {
  if (std::optional<hours> sameDay = SameDayReminder(localHour)) ScheduleReminder(*sameDay);
  if (!hasDailyRewardNotification) ScheduleReminder(kDailyRewardDelay);
  for (hours delay : kLaterReminders) ScheduleReminder(delay);
}

// Title and body are drawn independently. Their texts are looked up now, so a reminder carries the
// language that was current when it was scheduled.
void Notification::ScheduleReminder(hours delay) {
  const ReminderText& title = kTitles[qv::Random::Below(textGenerator, static_cast<uint32_t>(kTitles.size()))];
  const ReminderText& body = kBodies[qv::Random::Below(textGenerator, static_cast<uint32_t>(kBodies.size()))];
  qv::NotificationService::Current().ScheduleLocalNotification(title.Text(), body.Text(), delay);
}

// Past the last reward day nothing is scheduled and the stored id is dropped, so the next SetUp
// cancels every pending notification and adds its own 24-hour reminder. Otherwise the new id is
// stored, which lets SetUp spare this notification.
void Notification::SetDailyRewardNotification(int currentRewardDay) {
  if (currentRewardDay > kLastRewardDay) {
    qv::PrefsStore::Current().DeleteKey(KeyGame::LAST_DAILY_REWARD_NOTIFICATION_ID);
    return;
  }
  const std::string identifier = qv::NotificationService::Current().ScheduleLocalNotification(
      kDailyRewardTitle.Text(), kDailyRewardBody.Text(), kDailyRewardDelay);
  qv::PrefsStore::Current().SetString(KeyGame::LAST_DAILY_REWARD_NOTIFICATION_ID, identifier);
}

void Notification::ShowDue(const qv::LocalNotification& notification) {
  dueToasts.push_back(notification.title + " " + notification.body);
  if (dueToasts.size() == 1) StartRoutine(ShowDueToasts());
}

// One toast after the other, each for its full time, once the start-up scene has given way to the
// lobby (its loading screen hides as it does), so that the player sees them.
qv::Routine Notification::ShowDueToasts() {
  while (world().scenes().activeScene().buildIndex == kStartupSceneIndex) co_await qv::NextFrame();
  while (!dueToasts.empty()) {
    ToastUIScript::ShowToast(dueToasts.front());
    dueToasts.erase(dueToasts.begin());
    co_await qv::WaitRealSeconds{ToastUIScript::kShowSeconds};
  }
}

// Registered without an object, so it can use no instance members.
void Notification::OnLocalNotificationOpened(const qv::LocalNotification& notification) {
  GameEventTracker::LogNotificationLocalClick(notification.title, notification.body);
}

// Logs one event for each key and value: a payload with three entries gives three events, an empty
// one none.
void Notification::OnRemoteNotificationOpened(const qv::RemoteNotification& notification) {
  for (const auto& [key, value] : notification.data) GameEventTracker::LogNotificationRemoteClick(key, value);
}

}  // namespace quorvix
