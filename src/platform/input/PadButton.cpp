/*
 * Maps gamepad buttons to the arrow keys they stand for and to their names, and names back to
 * buttons. Both name functions use one array indexed by the enum value.
 */
#include "platform/input/PadButton.h"

#include <array>

namespace qv {

namespace {

// Must keep the order of PadButton: a name's position is its button, so "west" at index 2 is
// PadButton::West.
constexpr std::array<std::string_view, static_cast<size_t>(PadButton::Count)> kNames{
    "south", "east",          "west",           "north",   "back",      "start",
    "left-shoulder", "right-shoulder", "dpad-up", "dpad-down", "dpad-left", "dpad-right",
};

}  // namespace

KeyCode InterfaceKeyFor(PadButton button) {
  switch (button) {
    case PadButton::DPadUp: return KeyCode::UpArrow;
    case PadButton::DPadDown: return KeyCode::DownArrow;
    case PadButton::DPadLeft: return KeyCode::LeftArrow;
    case PadButton::DPadRight: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

// PadButton::Count is past the end, and at() throws std::out_of_range for it.
std::string_view PadButtonName(PadButton button) { return kNames.at(static_cast<size_t>(button)); }

std::optional<PadButton> PadButtonFromName(std::string_view name) {
  for (size_t index = 0; index < kNames.size(); ++index) {
    if (kNames[index] == name) return static_cast<PadButton>(index);
  }
  return std::nullopt;
}

}  // namespace qv
