#pragma once
// Names the controls of the device the player last used: the text of `keyboardKey` while keys and
// mouse lead, of `gamepadKey` once a pad is used, of `touchKey` once the screen is touched,
// switching back and forth as the player does. Sits beside the LocalizedText it steers, and fills
// its {RUN}, {JUMP}, {PAUSE} and {CAMERA} with the keys or buttons they are bound to.
#include <string>

#include "platform/engine/Component.h"

namespace quorvix {

class DevicePrompt : public qv::Component {
 public:
  std::string keyboardKey;
  std::string gamepadKey;
  std::string touchKey;

 protected:
  void OnEnable() override { Show(); }
  void Update() override { Show(); }

 private:
  void Show();
};

}  // namespace quorvix
