/*
 * Chooses one of three tints from the pressed flag and the interactable state, and applies it on
 * pointer events and again on every LateUpdate.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace qv {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableOf(gameObject());
}

void Selectable::OnPointerDown(const PointerEvent&) {
  // A press on a control that is off is not remembered, so enabling it mid-press does not make it
  // look pressed.
  pressed_ = IsInteractable();
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  if (Graphic* graphic = TintTarget()) graphic->SetTint(normalColor);
}

// Every frame, because a canvas group above can change interaction without telling us.
void Selectable::LateUpdate() { ApplyTint(); }

Graphic* Selectable::TintTarget() const { return targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>(); }

void Selectable::ApplyTint() {
  Graphic* graphic = TintTarget();
  if (!graphic) return;
  // Disabled wins over pressed.
  graphic->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace qv
