#pragma once
// An action that taps the element it sits on (a button), so that the screen's main button, a
// panel's close button or the pause button work from the keyboard and the pad too, through
// whatever keys and buttons the action is bound to. Nothing happens while the element is hidden or
// covered, nor when the same action pressed the focused element (see KeyboardNavigation).
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/input/InputAction.h"

namespace qv {

class KeyShortcut : public Component {
 public:
  std::string action;  // an action name as ActionFromName reads it: "press", "back", "pause", ...

 protected:
  void Start() override;
  void Update() override;

 private:
  std::optional<InputAction> bound_;
};

}  // namespace qv
