/*
 * Looks the current service up again on each frame, so a replacement takes over at the next one.
 */
#include "platform/services/notifications/NotificationDeliverySystem.h"

#include "platform/services/notifications/NotificationService.h"

namespace qv {

void NotificationDeliverySystem::Frame(const TimeState&) { NotificationService::Current().DeliverDue(); }

}  // namespace qv
