#pragma once
#include "platform/ui/PointerEvent.h"

namespace qv {

// Implemented by components that follow a pointer moving while pressed. Unless the handler opts
// out of the threshold, the drag begins once the pointer has moved UiSystem::dragThreshold
// pixels; the first OnDrag then carries the whole movement since the press.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual bool UsesDragThreshold() const { return true; }
};

}  // namespace qv
