#pragma once
// Lobby decoration: every image below this object twinkles, each at its own pace.
#include "platform/engine/Component.h"

namespace quorvix {

class TwinkleImages : public qv::Component {
 protected:
  void Start() override;
};

}  // namespace quorvix
