#pragma once
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace qv {

// Calls onClick when pressed and released on it while interactable.
class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace qv
