/*
 * Keeps the process's one notification service in a function-local static, built on first use, so
 * neither accessor depends on static initialisation order.
 */
#include "platform/services/notifications/NotificationService.h"

#include "platform/services/notifications/LocalNotificationService.h"

namespace qv {

namespace {
std::unique_ptr<NotificationService>& CurrentSlot() {
  static std::unique_ptr<NotificationService> current;
  return current;
}
}  // namespace

NotificationService& NotificationService::Current() {
  auto& current = CurrentSlot();
  if (!current) current = std::make_unique<LocalNotificationService>();
  return *current;
}

// Destroys the previous service, so references taken from Current() end here; after a null, the
// next Current() builds a local service.
void NotificationService::SetCurrent(std::unique_ptr<NotificationService> service) {
  CurrentSlot() = std::move(service);
}

}  // namespace qv
