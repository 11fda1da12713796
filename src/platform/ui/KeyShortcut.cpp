#include "platform/ui/KeyShortcut.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/UiSystem.h"

namespace qv {

QV_COMPONENT(KeyShortcut, fields.Add("key", &KeyShortcut::key));

void KeyShortcut::Start() {
  code = KeyCodeFromName(key);
  if (code == KeyCode::None) log::Warning("KeyShortcut on '", gameObject().name(), "': no key named '", key, "'");
}

void KeyShortcut::Update() {
  if (code != KeyCode::None && Input::GetInterfaceKeyDown(code)) UiSystem::Get().keyboard().QueueShortcut(gameObject(), code);
}

}  // namespace qv
