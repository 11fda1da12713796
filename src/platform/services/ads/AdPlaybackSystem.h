#pragma once
// Runs the current ad-mediation service's clock on real time, so a video plays on while game time
// is stopped.
#include "platform/engine/System.h"

namespace qv {

class AdPlaybackSystem : public System {
 public:
  void Frame(const TimeState& time) override;
};

}  // namespace qv
