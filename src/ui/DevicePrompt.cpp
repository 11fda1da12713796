/*
 * Picks one of three text keys by the device last used and hands it, with the bound controls, to
 * the LocalizedText beside it.
 */
#include "ui/DevicePrompt.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "ui/KeyCaps.h"
#include "ui/LocalizedText.h"

namespace quorvix {

QV_COMPONENT(DevicePrompt, fields.Add("keyboardKey", &DevicePrompt::keyboardKey)
                               .Add("gamepadKey", &DevicePrompt::gamepadKey)
                               .Add("touchKey", &DevicePrompt::touchKey));

// Runs every frame, so a new device or binding shows without any notice; SetKey ignores repeats.
void DevicePrompt::Show() {
  auto* text = GetComponent<LocalizedText>();
  if (!text) return;
  const qv::InputState::Device device = qv::Input::lastDevice();
  const bool pad = device == qv::InputState::Device::Gamepad;
  const std::string& key = device == qv::InputState::Device::Touch ? touchKey : pad ? gamepadKey : keyboardKey;
  text->SetKey(key, BoundControls(qv::Input::state().bindings(), pad));
}

}  // namespace quorvix
