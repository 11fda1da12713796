#pragma once
// Gamepad buttons and sticks by their place on the pad, whatever the maker prints on them: South
// is the bottom face button (A on one brand, a cross on another).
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

// The key a button stands for in the interface: the D-pad moves the focus as the arrows do, South
// presses as Return does, East backs out and Start pauses as Escape does. KeyCode::None for the rest.
KeyCode InterfaceKeyFor(PadButton button);

}  // namespace qv
