/*
 * Turns keys, pad buttons and whole bindings into the labels that the interface prints.
 * BoundControls builds the parameters for a localised text, using KeyCaps for the keyboard and
 * ButtonCap for a pad. Nothing is kept between calls, so a new binding or language shows once the
 * caller asks again.
 */
#include "ui/KeyCaps.h"

#include <algorithm>
#include <cctype>

namespace quorvix {

// As keyboards print them; the words of the three keys every player meets follow the language.
std::string KeyCap(qv::KeyCode key) {
  switch (key) {
    case qv::KeyCode::UpArrow: return "↑";
    case qv::KeyCode::DownArrow: return "↓";
    case qv::KeyCode::LeftArrow: return "←";
    case qv::KeyCode::RightArrow: return "→";
    case qv::KeyCode::Space: return qv::LocalizationTable::Current().Get("Keys/SPACE");
    case qv::KeyCode::Return: return qv::LocalizationTable::Current().Get("Keys/ENTER");
    case qv::KeyCode::Escape: return qv::LocalizationTable::Current().Get("Keys/ESC");
    case qv::KeyCode::Delete: return "DEL";
    case qv::KeyCode::LeftShift: return "L-SHIFT";
    case qv::KeyCode::RightShift: return "R-SHIFT";
    case qv::KeyCode::LeftControl: return "L-CTRL";
    case qv::KeyCode::RightControl: return "R-CTRL";
    case qv::KeyCode::LeftAlt: return "ALT";
    case qv::KeyCode::RightAlt: return "ALT GR";
    default: break;
  }
  std::string name(qv::KeyCodeName(key));
  // The unsigned char matters: toupper is undefined for the negative values a plain char may hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}

std::string KeyCaps(const std::vector<qv::KeyCode>& keys) {
  std::string caps;
  for (qv::KeyCode key : keys) {
    // The separator goes in only after a first cap, so one key stands alone and an empty list
    // gives an empty string.
    if (!caps.empty()) caps += " / ";
    caps += KeyCap(key);
  }
  return caps;
}

// The names printed on the most common pads.
std::string ButtonCap(qv::PadButton button) {
  switch (button) {
    case qv::PadButton::South: return "A";
    case qv::PadButton::East: return "B";
    case qv::PadButton::West: return "X";
    case qv::PadButton::North: return "Y";
    case qv::PadButton::Back: return "BACK";
    case qv::PadButton::Start: return "START";
    case qv::PadButton::LeftShoulder: return "LB";
    case qv::PadButton::RightShoulder: return "RB";
    case qv::PadButton::DPadUp: return "D-PAD ↑";
    case qv::PadButton::DPadDown: return "D-PAD ↓";
    case qv::PadButton::DPadLeft: return "D-PAD ←";
    case qv::PadButton::DPadRight: return "D-PAD →";
    case qv::PadButton::Count: break;
  }
  return "";
}

qv::LocalizationTable::Parameters BoundControls(const qv::InputBindings& bindings, bool pad) {
  using qv::InputAction;
  // An action has a single pad button but a list of keys, hence the two paths.
  auto caps = [&bindings, pad](InputAction action) {
    return pad ? ButtonCap(bindings[action].pad) : KeyCaps(bindings[action].keys);
  };
  // In the order W A S D reads: forward, left, back, right; each further key set after a slash.
  const InputAction run[] = {InputAction::RunForward, InputAction::RunLeft, InputAction::RunBack, InputAction::RunRight};
  std::string running;
  // Goes by slot across the four directions, not by direction. With W and ↑ forward, A and ← left,
  // S and ↓ back, D and → right, slot 0 gives "W A S D" and slot 1 adds " / ↑ ← ↓ →". For a pad
  // the loop never runs and RUN stays empty.
  for (size_t slot = 0; !pad; ++slot) {
    std::string keys;
    for (InputAction action : run) {
      // Directions may have different numbers of keys: if only forward has a second one, ↑, the
      // result is "W A S D / ↑".
      if (slot >= bindings[action].keys.size()) continue;
      if (!keys.empty()) keys += ' ';
      keys += KeyCap(bindings[action].keys[slot]);
    }
    // The loop's normal end: no direction has a key in this slot, so none has one in a later slot
    // either.
    if (keys.empty()) break;
    if (!running.empty()) running += " / ";
    running += keys;
  }
  // These names must match the placeholders in the texts; CAMERA joins the left and right controls
  // with a space.
  return {{"RUN", running},
          {"JUMP", caps(InputAction::Jump)},
          {"PAUSE", caps(InputAction::Pause)},
          {"CAMERA", caps(InputAction::CameraLeft) + " " + caps(InputAction::CameraRight)}};
}

}  // namespace quorvix
