#pragma once
// The binding table: which keys and which pad button make each action. Every action keeps at least
// one key and one button. A key or button means at most one action of a context: binding one that
// another action of the same context holds swaps them, that action taking over the key or button
// given up. The left stick always runs and the right stick always turns the camera.
//
//   InputBindings bindings = InputBindings::Defaults();
//   BindingChange change = bindings.BindKey(InputAction::Jump, KeyCode::J);
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PadButton.h"

namespace qv {

struct Binding {
  std::vector<KeyCode> keys;  // never empty
  PadButton pad = PadButton::South;
  bool operator==(const Binding&) const = default;
};

struct BindingChange {
  bool changed = false;
  std::optional<InputAction> swappedWith;  // held the key or button and took the one given up
};

class InputBindings {
 public:
  static InputBindings Defaults();

  const Binding& operator[](InputAction action) const { return table_[static_cast<size_t>(action)]; }
  BindingChange BindKey(InputAction action, KeyCode key);
  BindingChange BindPad(InputAction action, PadButton button);
  bool HasKey(InputAction action, KeyCode key) const;

  // One line per action, "jump=space/south", "run-forward=w,up/dpad-up", in action order.
  std::string ToText() const;
  // Actions the text does not name keep their defaults; nullopt for text that names an unknown
  // action, key or button, or binds one key or button twice in a context.
  static std::optional<InputBindings> FromText(std::string_view text);

  bool operator==(const InputBindings&) const = default;

 private:
  bool Consistent() const;

  std::array<Binding, kInputActionCount> table_;
};

}  // namespace qv
