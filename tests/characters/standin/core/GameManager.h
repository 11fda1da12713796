#pragma once
// Stand-in for the round controller until it is in the build: the round-over flag (first, laid out
// as in the core tests' stand-in) and the starting phase.
#include "platform/engine/Component.h"

namespace quorvix {

class GameManager : public qv::Component {
 public:
  static GameManager* Instance();
  bool RoundStarting() const { return waitingForStart; }
  bool TimeOver = false;
  bool waitingForStart = true;
};

}  // namespace quorvix
