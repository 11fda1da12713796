#pragma once
// A key that taps the element it sits on (a button), so that the screen's main action works from
// the keyboard too. Nothing happens while the element is hidden or covered, nor when the same key
// pressed the focused element (see KeyboardNavigation).
#include <string>

#include "platform/engine/Component.h"
#include "platform/input/KeyCode.h"

namespace qv {

class KeyShortcut : public Component {
 public:
  std::string key;  // a key name as KeyCodeFromName reads it, e.g. "return"

 protected:
  void Start() override;
  void Update() override;

 private:
  KeyCode code = KeyCode::None;
};

}  // namespace qv
