#pragma once
// Keeps the player's key and pad bindings in the preference store, under INPUT_BINDINGS as the
// binding table's text, and puts them back into the input at start-up.
namespace quorvix {

class BindingSave {
 public:
  static constexpr const char* Key = "INPUT_BINDINGS";

  // Absent text keeps the defaults; damaged text keeps them too, with a warning, and is left as it
  // is until the player next changes a binding.
  static void Load();
  static void Save();
};

}  // namespace quorvix
