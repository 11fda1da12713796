/*
 * Registers the button's fields by name and turns a click into onClick, checking that the button
 * is interactable when the click arrives, so one disabled between press and release stays silent.
 */
#include "platform/ui/Button.h"

#include "platform/engine/ComponentRegistry.h"

namespace qv {

// Listeners are code: screens add them in Awake.
QV_COMPONENT(Button, fields.Add("interactable", &Selectable::interactable)
                         .Add("targetGraphic", &Selectable::targetGraphic)
                         .Add("normalColor", &Selectable::normalColor)
                         .Add("highlightedColor", &Selectable::highlightedColor)
                         .Add("pressedColor", &Selectable::pressedColor)
                         .Add("disabledColor", &Selectable::disabledColor));

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace qv
