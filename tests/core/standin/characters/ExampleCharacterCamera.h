#pragma once
// Stand-in for the player's camera until it is in the build: remembers the switch to spectating.
#include "platform/engine/Component.h"

namespace quorvix {

class ExampleCharacterCamera : public qv::Component {
 public:
  void PlayerFinish() { spectating = true; }
  bool spectating = false;
};

}  // namespace quorvix
