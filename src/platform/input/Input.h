#pragma once
// The reading side of input for game code: one process-wide InputState behind static calls.
// Screen coordinates are pixels with the origin at the bottom-left corner, y up. What the player
// means goes through the binding table: read actions, not keys.
//
//   if (Input::GetActionDown(InputAction::Pause)) OpenPause();
//   float right = Input::GetAxisRaw("Horizontal");
#include <string>
#include <string_view>

#include "platform/input/InputState.h"

namespace qv {

class Input {
 public:
  // The state the app's event pump, the headless runner and tests feed.
  static InputState& state();

  static bool GetKey(KeyCode key) { return state().GetKey(key); }
  static bool GetKeyDown(KeyCode key) { return state().GetKeyDown(key); }
  static bool GetKeyUp(KeyCode key) { return state().GetKeyUp(key); }
  // By name ("space", "a", "left"); an unknown name is logged and reads as not pressed.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);

  static bool GetMouseButton(int button) { return state().GetMouseButton(button); }
  static bool GetMouseButtonDown(int button) { return state().GetMouseButtonDown(button); }
  static bool GetMouseButtonUp(int button) { return state().GetMouseButtonUp(button); }
  static Vec2 mousePosition() { return state().mousePosition(); }

  static int touchCount() { return state().touchCount(); }
  static const Touch& GetTouch(int index) { return state().GetTouch(index); }

  static const std::string& inputString() { return state().inputString(); }

  static bool GetPadButton(PadButton button) { return state().GetPadButton(button); }
  static bool GetPadButtonDown(PadButton button) { return state().GetPadButtonDown(button); }
  static float GetPadAxis(PadAxis axis) { return state().GetPadAxis(axis); }
  static bool GetInterfaceKeyDown(KeyCode key) { return state().GetInterfaceKeyDown(key); }
  static InputState::Device lastDevice() { return state().lastDevice(); }

  static bool GetAction(InputAction action) { return state().GetAction(action); }
  static bool GetActionDown(InputAction action) { return state().GetActionDown(action); }
  static const ActionFrame& actions() { return state().actions(); }

  static float GetAxisRaw(std::string_view axis) { return state().GetAxisRaw(axis); }
  static float GetAxis(std::string_view axis) { return state().GetAxis(axis); }

 private:
  static KeyCode Named(std::string_view name);
};

}  // namespace qv
