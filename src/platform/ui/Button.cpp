#include "platform/ui/Button.h"

namespace qv {

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace qv
