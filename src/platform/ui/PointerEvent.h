#pragma once
#include "platform/math/Math.h"

namespace qv {

// A pointer (the mouse's left button, id -1, or a finger by its id) as handlers see it; positions
// are screen pixels, origin bottom-left.
struct PointerEvent {
  int pointerId = -1;
  Vec2 position{0};
  Vec2 delta{0};  // movement delivered with this event
  Vec2 pressPosition{0};
};

}  // namespace qv
