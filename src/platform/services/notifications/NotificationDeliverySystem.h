#pragma once
// Gives the current notification service its per-frame chance to deliver due notifications.
#include "platform/engine/System.h"

namespace qv {

class NotificationDeliverySystem : public System {
 public:
  void Frame(const TimeState& time) override;
};

}  // namespace qv
