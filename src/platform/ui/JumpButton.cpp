/*
 * Joins a pointer press and the jump action into one onPress event and one held state. Pointer
 * presses arrive through OnPointerDown and the action is polled in Update, where KeyboardFree
 * silences it during text editing.
 */
#include "platform/ui/JumpButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace qv {

QV_COMPONENT(JumpButton, fields.Add("interactable", &Selectable::interactable)
                             .Add("targetGraphic", &Selectable::targetGraphic)
                             .Add("normalColor", &Selectable::normalColor)
                             .Add("highlightedColor", &Selectable::highlightedColor)
                             .Add("pressedColor", &Selectable::pressedColor)
                             .Add("disabledColor", &Selectable::disabledColor));

// A key typed into a name field is not a jump.
bool JumpButton::KeyboardFree() const {
  const UiSystem* system = world().GetSystem<UiSystem>();
  return !system || !system->IsEditingText();
}

bool JumpButton::isHeld() const {
  // The pointer is tested first and needs no KeyboardFree, so touch still counts while a text
  // field is being edited.
  return isPressed() || (KeyboardFree() && Input::GetAction(InputAction::Jump));
}

void JumpButton::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) onPress.Invoke();
}

void JumpButton::Update() {
  // The action does not come through the pointer path, so interactability has to be checked here
  // as well.
  if (IsInteractable() && KeyboardFree() && Input::GetActionDown(InputAction::Jump)) onPress.Invoke();
}

}  // namespace qv
