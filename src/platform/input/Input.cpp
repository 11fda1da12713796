/*
 * Serves the static input calls from one InputState created on first use; key names are resolved
 * to a KeyCode first.
 */
#include "platform/input/Input.h"

#include "platform/log/Log.h"

namespace qv {

InputState& Input::state() {
  static InputState processInput;
  return processInput;
}

KeyCode Input::Named(std::string_view name) {
  KeyCode key = KeyCodeFromName(name);
  // PressKey refuses None, so its lookup reads false.
  if (key == KeyCode::None) log::Error("Input: unknown key name \"", name, "\"");
  return key;
}

bool Input::GetKey(std::string_view name) { return GetKey(Named(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(Named(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(Named(name)); }

}  // namespace qv
