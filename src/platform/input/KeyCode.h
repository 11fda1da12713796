#pragma once
// Keyboard keys by what they mean, independent of the windowing backend.
#include <string_view>

namespace qv {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, Delete, Home, End,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Count,
};

// Names as game code writes them: "a", "7", "space", "return", "escape", "backspace", "tab",
// "delete", "home", "end", "left", "right", "up", "down", "left shift", "right ctrl", "left alt".
// KeyCode::None for a name not in that list.
KeyCode KeyCodeFromName(std::string_view name);
// The first of those names for the key ("return", not "enter"); "" for KeyCode::None.
std::string_view KeyCodeName(KeyCode key);
// Letters, digits and the space bar: keys that type a character into a text field.
bool KeyTypesText(KeyCode key);

}  // namespace qv
