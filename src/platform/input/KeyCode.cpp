/*
 * Translates between keys and the names written for them, in both directions, and tells which keys
 * type characters. Letters and digits are worked out by their offset within the KeyCode enum, so
 * each of those two runs must stay unbroken and in order there. The remaining names share one
 * table, which both lookups search from the top.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <utility>

namespace qv {

namespace {

// When two names share a key, the earlier one is what KeyCodeName gives back, so "return" stays
// ahead of "enter" and "escape" ahead of "esc".
constexpr std::array<std::pair<std::string_view, KeyCode>, 20> kNamed{{
    {"space", KeyCode::Space},         {"return", KeyCode::Return},          {"enter", KeyCode::Return},
    {"escape", KeyCode::Escape},       {"backspace", KeyCode::Backspace},    {"tab", KeyCode::Tab},
    {"delete", KeyCode::Delete},       {"home", KeyCode::Home},              {"end", KeyCode::End},
    {"left", KeyCode::LeftArrow},      {"right", KeyCode::RightArrow},       {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},      {"left shift", KeyCode::LeftShift},   {"right shift", KeyCode::RightShift},
    {"left ctrl", KeyCode::LeftControl}, {"right ctrl", KeyCode::RightControl}, {"left alt", KeyCode::LeftAlt},
    {"right alt", KeyCode::RightAlt},  {"esc", KeyCode::Escape},
}};

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "0123456789";

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
  // A single character never reaches the table: "c" is KeyCode::A + 2, while "C" or "+" gives
  // None.
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    return KeyCode::None;
  }
  for (const auto& [keyName, code] : kNamed) {
    if (keyName == name) return code;
  }
  return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
  const int code = static_cast<int>(key);
  // The result is a one-character view into kLetters with no terminator after it, so read it by
  // its length.
  if (key >= KeyCode::A && key <= KeyCode::Z) return kLetters.substr(code - static_cast<int>(KeyCode::A), 1);
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return kDigits.substr(code - static_cast<int>(KeyCode::Alpha0), 1);
  for (const auto& [keyName, named] : kNamed) {
    if (named == key) return keyName;
  }
  return "";
}

bool KeyTypesText(KeyCode key) {
  return (key >= KeyCode::A && key <= KeyCode::Z) || (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) ||
         key == KeyCode::Space;
}

}  // namespace qv
