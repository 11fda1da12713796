#pragma once
// Local reminder notifications and the daily-reward notification, and the analytics of
// notification taps. Starts once the online services' start-up check has succeeded and the
// notification service reports itself ready. One instance for the process; it survives scene loads.
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "online/MulticastCallback.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Singleton.h"

namespace qv {
struct LocalNotification;
struct RemoteNotification;
}  // namespace qv

namespace quorvix {

class OnlineServicesManager;

class Notification : public qv::Singleton<Notification> {
 public:
  static constexpr double kInitialisePollSeconds = 0.1;  // real seconds
  static constexpr int kLastRewardDay = 6;
  static constexpr int kStartupSceneIndex = 0;

  // After a claim: a notification 24 h from now while days of the calendar remain.
  static void SetDailyRewardNotification(int currentRewardDay);

  bool isSubscribeEvent = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The start-up check the component waits for.
  virtual OnlineServicesManager& OnlineServices() const;

 private:
  qv::Routine InitNotification();
  void SetUp();
  void ScheduleReminders(int localHour, bool hasDailyRewardNotification);
  void ScheduleReminder(std::chrono::hours delay);
  // On a platform without a notification shade a notification that comes due shows as a toast.
  void ShowDue(const qv::LocalNotification& notification);
  qv::Routine ShowDueToasts();
  static void OnLocalNotificationOpened(const qv::LocalNotification& notification);
  static void OnRemoteNotificationOpened(const qv::RemoteNotification& notification);

  std::optional<MulticastCallback::HandlerId> initSuccessfulHandler;
  std::vector<std::string> dueToasts;  // the first one is showing
  // Its own: how many reminders a start schedules depends on the hour, and a seeded match must not.
  std::mt19937 textGenerator{std::random_device{}()};
};

}  // namespace quorvix
