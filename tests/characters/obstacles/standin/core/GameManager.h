#pragma once
// Stand-in for the round controller until it is in the build: only the starting phase.
#include "platform/engine/Component.h"

namespace quorvix {

class GameManager : public qv::Component {
 public:
  static GameManager* Instance();
  bool RoundStarting() const { return waitingForStart; }
  bool waitingForStart = true;
};

}  // namespace quorvix
