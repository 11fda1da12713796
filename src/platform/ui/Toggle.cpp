#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace qv {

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
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  if (on && group) group->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetEnabled(isOn_);
}

}  // namespace qv
