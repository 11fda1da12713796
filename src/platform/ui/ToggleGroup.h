#pragma once
#include <vector>

#include "platform/engine/Component.h"

namespace qv {

class Toggle;

// Keeps at most one of its toggles on. Toggles join by pointing their group at it.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  std::vector<Toggle*> Toggles() const;  // the active and enabled ones, in creation order
  Toggle* ActiveToggle() const;          // the one that is on, or null

  // Turns the others off, telling their listeners when notify is set.
  void NotifyToggleOn(Toggle& toggle, bool notify);
};

}  // namespace qv
