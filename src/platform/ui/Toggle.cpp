/*
 * Flips an on/off state on clicks or from code and keeps its graphic, group and listeners in step.
 * Both ways end in Set; only a click checks interactability and the group's allowSwitchOff.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/ToggleGroup.h"

namespace qv {

QV_COMPONENT(Toggle, fields.Add("interactable", &Selectable::interactable)
                         .Add("targetGraphic", &Selectable::targetGraphic)
                         .Add("normalColor", &Selectable::normalColor)
                         .Add("highlightedColor", &Selectable::highlightedColor)
                         .Add("pressedColor", &Selectable::pressedColor)
                         .Add("disabledColor", &Selectable::disabledColor)
                         .Add("graphic", &Toggle::graphic)
                         .Add("group", &Toggle::group));

void Toggle::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  if (isOn_ && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::LateUpdate() {
  Selectable::LateUpdate();
  ShowGraphic();
}

void Toggle::Set(bool on, bool notify) {
  // Setting the same state again tells neither the group nor the listeners.
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  // The group goes first, so it has handled the other toggles before this one's listeners run.
  if (on && group) group->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetEnabled(isOn_);
}

}  // namespace qv
