#pragma once
// Gamepad buttons and sticks by their place on the pad, whatever the maker prints on them: South
// is the bottom face button (A on one brand, a cross on another).
#include <optional>
#include <string_view>

#include "platform/input/KeyCode.h"

namespace qv {

enum class PadButton {
  South, East, West, North,
  Back, Start,
  LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight,
  Count,
};

// Stick axes run from -1 to 1, right and up positive.
enum class PadAxis { LeftX, LeftY, RightX, RightY, Count };

// The arrow key a D-pad button stands for in the interface, where it moves the focus as the
// arrows do; KeyCode::None for the other buttons.
KeyCode InterfaceKeyFor(PadButton button);

// "south", "east", "west", "north", "back", "start", "left-shoulder", "right-shoulder",
// "dpad-up", "dpad-down", "dpad-left", "dpad-right".
std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);

}  // namespace qv
