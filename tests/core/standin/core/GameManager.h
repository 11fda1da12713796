#pragma once
// Stand-in for the round controller until it is in the build: only the round-over flag.
#include "platform/engine/Component.h"

namespace quorvix {

class GameManager : public qv::Component {
 public:
  static GameManager* Instance();
  bool TimeOver = false;
};

}  // namespace quorvix
