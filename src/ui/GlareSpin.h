#pragma once
// Lobby decoration: a glare turning slowly about its forward axis.
#include "platform/engine/Component.h"

namespace quorvix {

class GlareSpin : public qv::Component {
 public:
  static constexpr float kDegreesPerSecond = 20;

 protected:
  void Update() override;
};

}  // namespace quorvix
