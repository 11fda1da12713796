/*
 * Keeps a control's pressed state and turns it, with hover and interactability, into a tint on its
 * graphic. Presses and releases retint at once; LateUpdate repeats it each frame to pick up
 * changes in hover or in canvas groups.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"

namespace qv {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableOf(gameObject());
}

void Selectable::OnPointerDown(const PointerEvent&) {
  pressed_ = IsInteractable();
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  // LateUpdate may no longer run once disabled, so a pressed or hovered tint would otherwise stay.
  if (Graphic* graphic = TintTarget()) graphic->SetTint(normalColor);
}

// Every frame, because a canvas group above can change interaction without telling us.
void Selectable::LateUpdate() { ApplyTint(); }

Graphic* Selectable::TintTarget() const { return targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>(); }

void Selectable::ApplyTint() {
  Graphic* graphic = TintTarget();
  if (!graphic) return;
  const UiSystem* ui = world().GetSystem<UiSystem>();
  const bool hovered = ui && ui->hovered() == &gameObject();
  // Disabled wins over pressed, and pressed over hovered.
  graphic->SetTint(!IsInteractable() ? disabledColor
                   : pressed_        ? pressedColor
                   : hovered         ? highlightedColor
                                     : normalColor);
}

}  // namespace qv
