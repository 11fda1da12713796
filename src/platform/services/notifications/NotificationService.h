#pragma once
// The local and push notification service as the game sees it: one-shot local notifications by
// delay, the pending ones, cancelling, and three callbacks (a local notification opened, a remote
// one opened, a push token received). Callbacks arrive on the main thread.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/notifications/LocalNotification.h"
#include "platform/services/notifications/RemoteNotification.h"

namespace qv {

class NotificationService {
 public:
  struct Listener {
    std::function<void(const LocalNotification&)> onLocalNotificationOpened;
    std::function<void(const RemoteNotification&)> onRemoteNotificationOpened;
    std::function<void(const std::string& token)> onPushTokenReceived;
    // A local notification came due where the platform shows none itself (a desktop has no
    // notification shade), so the game shows it. What came due while nobody listened is handed
    // over when a listener with this callback is set.
    std::function<void(const LocalNotification&)> onLocalNotificationDue;
  };

  virtual ~NotificationService() = default;

  // Starts the service; IsInitialized() reports when it is ready, possibly some frames later.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  // Replaces the callbacks; an empty listener unregisters them.
  virtual void SetListener(Listener listener) = 0;

  // Returns the identifier of the new notification, unique for this data directory.
  virtual std::string ScheduleLocalNotification(const std::string& title, const std::string& body,
                                                std::chrono::seconds delay) = 0;
  // Not yet delivered, in order of scheduling.
  virtual std::vector<LocalNotification> GetPendingLocalNotifications() const = 0;
  virtual void CancelLocalNotification(const std::string& identifier) = 0;
  virtual void CancelAllLocalNotifications() = 0;

  // Called once a frame (NotificationDeliverySystem): the chance to deliver what has come due.
  virtual void DeliverDue() = 0;

  // The process's service: a local service kept in memory until the app sets one.
  static NotificationService& Current();
  static void SetCurrent(std::unique_ptr<NotificationService> service);
};

}  // namespace qv
