/*
 * Finds its members by searching the world on each call instead of keeping a list, so a toggle
 * joins or leaves by changing its group field alone.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/Toggle.h"

namespace qv {

QV_COMPONENT(ToggleGroup, fields.Add("allowSwitchOff", &ToggleGroup::allowSwitchOff));

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> members;
  for (Toggle* toggle : world().FindObjectsOfType<Toggle>()) {
    if (toggle->group == this) members.push_back(toggle);
  }
  return members;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* toggle : Toggles()) {
    if (toggle->isOn()) return toggle;
  }
  return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  for (Toggle* other : Toggles()) {
    if (other == &toggle || !other->isOn()) continue;
    if (notify) {
      // This does not come back here, because a toggle informs its group only when turning on.
      other->SetIsOn(false);
    } else {
      other->SetIsOnWithoutNotify(false);
    }
  }
}

}  // namespace qv
