#pragma once
// A sledge: a shuttle whose direct children are switched off and on as every cycle begins, which
// restarts their own effects and animations.
#include "characters/obstacles/ObjectMove2Point.h"

namespace quorvix {

class SleighMove : public ObjectMove2Point {
 protected:
  void OnCycleStart() override;
};

}  // namespace quorvix
