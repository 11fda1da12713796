#include "ui/DevicePrompt.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "ui/KeyCaps.h"
#include "ui/LocalizedText.h"

namespace quorvix {

QV_COMPONENT(DevicePrompt, fields.Add("keyboardKey", &DevicePrompt::keyboardKey).Add("gamepadKey", &DevicePrompt::gamepadKey));

void DevicePrompt::Show() {
  auto* text = GetComponent<LocalizedText>();
  if (!text) return;
  const bool pad = qv::Input::lastDevice() == qv::InputState::Device::Gamepad;
  text->SetKey(pad ? gamepadKey : keyboardKey, BoundControls(qv::Input::state().bindings(), pad));
}

}  // namespace quorvix
