#pragma once
#include <functional>

#include "platform/tween/Ease.h"

namespace qv {

struct TweenRecord;

// State shared by one advance of a top-level tween and its nested ones (internal).
struct TweenPlayback {
  TweenRecord& root;
  Ease defaultEase;
  bool silent = false;      // rewinding: no callbacks
  bool targetLost = false;  // a target was freed: the root ends without calling anything

  // Runs a callback; false once the root tween has been killed by it.
  bool Fire(const std::function<void()>& callback);
};

}  // namespace qv
