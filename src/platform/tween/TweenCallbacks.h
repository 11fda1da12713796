#pragma once
#include <functional>

namespace qv {

// The callbacks of one tween, allocated only for tweens that have any (internal).
struct TweenCallbacks {
  std::function<void()> onStart;         // once, when playback begins after the delay
  std::function<void()> onUpdate;        // after every change of the value
  std::function<void()> onStepComplete;  // at the end of every loop
  std::function<void()> onComplete;      // when the last loop ends
  std::function<void()> onKill;          // when the tween ends, completed or killed
};

}  // namespace qv
