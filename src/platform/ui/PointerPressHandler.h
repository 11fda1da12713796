#pragma once
#include "platform/ui/PointerEvent.h"

namespace qv {

// Implemented by components that react to a pointer going down on them and coming up again.
// The element that took the press gets the release wherever the pointer is then.
class PointerPressHandler {
 public:
  virtual ~PointerPressHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

}  // namespace qv
