#pragma once
// What the player means by a key or a pad button: run, jump, turn the camera, press, back out,
// pause, emote. The binding table turns keys and buttons into these; every reader of the
// player's intent reads them rather than keys.
#include <bitset>
#include <optional>
#include <string_view>

#include "platform/math/Math.h"

namespace qv {

enum class InputAction {
  RunForward, RunBack, RunLeft, RunRight,
  Jump,
  CameraLeft, CameraRight,
  Emote,
  Pause,
  Press, Back,
  Count,
};

inline constexpr size_t kInputActionCount = static_cast<size_t>(InputAction::Count);

// Where an action is heard: a key may mean one thing in a round and another in the menus, but
// never two things in the same place.
enum class ActionContext { Round, Menu };
ActionContext ContextOf(InputAction action);

// "run-forward", "jump", "camera-left", "press", "back", ...: the names bindings are stored under
// and interface shortcuts are written with.
std::string_view ActionName(InputAction action);
std::optional<InputAction> ActionFromName(std::string_view name);

// One frame of the player's intent: what the binding table made of the keys and buttons.
struct ActionFrame {
  std::bitset<kInputActionCount> held;
  std::bitset<kInputActionCount> pressed;  // went down this frame
  Vec2 move{0};  // x right, y forward, each -1..1; bound keys win over the left stick
  Vec2 look{0};  // x right, y up, each -1..1: the right stick and the camera keys

  bool Held(InputAction action) const { return held[static_cast<size_t>(action)]; }
  bool Pressed(InputAction action) const { return pressed[static_cast<size_t>(action)]; }
  bool operator==(const ActionFrame&) const = default;
};

}  // namespace qv
