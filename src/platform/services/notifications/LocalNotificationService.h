#pragma once
// The desktop's notification service. Scheduled notifications are kept in a JSON file in the data
// directory (or in memory) and delivered by the clock: the delivery is logged and handed to the
// game to show (onLocalNotificationDue), as no notification shade would show it.
// With no notification shade to tap, OpenDelivered, OpenRemoteNotification and ReceivePushToken
// stand for what a phone reports.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/notifications/NotificationService.h"

namespace qv {

class LocalNotificationService : public NotificationService {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr const char* kFileName = "notifications.json";

  // An empty path keeps the notifications in memory only. Empty clock: the system clock.
  explicit LocalNotificationService(std::filesystem::path file = {}, Clock clock = {});

  void Initialize() override { initialized = true; }
  bool IsInitialized() const override { return initialized; }
  void SetListener(Listener newListener) override;

  std::string ScheduleLocalNotification(const std::string& title, const std::string& body,
                                        std::chrono::seconds delay) override;
  std::vector<LocalNotification> GetPendingLocalNotifications() const override { return pending; }
  void CancelLocalNotification(const std::string& identifier) override;
  void CancelAllLocalNotifications() override;
  // Moves every notification whose time has come (by the clock) to the delivered ones, with a log line.
  void DeliverDue() override;

  // Delivered and not yet opened, in order of delivery.
  const std::vector<LocalNotification>& DeliveredNotifications() const { return delivered; }
  // The player opens a delivered notification; false when there is none by that identifier.
  bool OpenDelivered(const std::string& identifier);
  void OpenRemoteNotification(const RemoteNotification& notification);
  void ReceivePushToken(const std::string& token);

 private:
  std::chrono::system_clock::time_point Now() const;
  void Load();
  void Save();

  std::filesystem::path file;
  Clock clock;
  Listener listener;
  bool initialized = false;
  bool warnedUnwritable = false;
  int64_t nextIdentifier = 1;
  std::vector<LocalNotification> pending;
  std::vector<LocalNotification> delivered;
  std::vector<LocalNotification> unshown;  // delivered while no one could show them
};

}  // namespace qv
