#pragma once
#include "platform/ui/PointerEvent.h"

namespace qv {

// Implemented by components clicked by a press and release on the same element, unless a drag
// of an element around it took the pointer over in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

}  // namespace qv
