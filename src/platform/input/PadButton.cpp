#include "platform/input/PadButton.h"

namespace qv {

KeyCode InterfaceKeyFor(PadButton button) {
  switch (button) {
    case PadButton::DPadUp: return KeyCode::UpArrow;
    case PadButton::DPadDown: return KeyCode::DownArrow;
    case PadButton::DPadLeft: return KeyCode::LeftArrow;
    case PadButton::DPadRight: return KeyCode::RightArrow;
    case PadButton::South: return KeyCode::Return;
    case PadButton::East: return KeyCode::Escape;
    case PadButton::Start: return KeyCode::Escape;
    default: return KeyCode::None;
  }
}

}  // namespace qv
