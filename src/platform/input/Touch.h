#pragma once
#include "platform/input/TouchPhase.h"
#include "platform/math/Math.h"

namespace qv {

// One finger on the screen as seen by this frame. Positions are pixels, origin bottom-left.
struct Touch {
  int fingerId = 0;  // stable for the life of the touch
  Vec2 position{0};
  Vec2 deltaPosition{0};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
  bool operator==(const Touch&) const = default;
};

}  // namespace qv
