#pragma once
// Local reminder notifications and the daily-reward notification, and the analytics of
// notification taps. Starts once the online services' start-up check has succeeded and the
// notification service reports itself ready. One instance for the process; it survives scene loads.
#include <chrono>
#include <optional>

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
  static void OnLocalNotificationOpened(const qv::LocalNotification& notification);
  static void OnRemoteNotificationOpened(const qv::RemoteNotification& notification);

  std::optional<MulticastCallback::HandlerId> initSuccessfulHandler;
};

}  // namespace quorvix
