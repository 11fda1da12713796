#pragma once
// Keys, typing and clicks fed to the input at given moments, as a person at the keyboard would:
// how scenario and screenshot runs press through the screens. One step a line, "SECONDS VERB ...",
// SECONDS of real (simulated) time since start; blank lines and lines starting with # are skipped:
//   2.5 key tab            tap a key (names as KeyCodeFromName reads them; "shift+tab" holds both)
//   3 text Quorvix Fan     type the rest of the line
//   4 click 960 540        a left click at that pixel of the screen, from its top-left corner
//   5 press Menu/Hud/PlayButton   a left click at the middle of that button: object names separated
//                          by "/", each anywhere below the one before ("Menu/Wardrobe/Item 04/Bg")
//   5 pad south            tap a gamepad button (south east west north back start left-shoulder
//                          right-shoulder dpad-up dpad-down dpad-left dpad-right)
//   6 stick left 0 1       tilt a stick (left or right, x and y from -1 to 1, up positive) and hold
//   9 unplug               pull the gamepad out
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/PadButton.h"
#include "platform/math/Math.h"

namespace qv {
class GameObject;
class InputState;
class World;
}

namespace quorvix {

class ScriptedInput {
 public:
  // Throws std::runtime_error naming the file and line of a step it cannot read.
  static ScriptedInput Load(const std::filesystem::path& file);

  // Feeds the steps due by `seconds`, and releases the keys tapped the frame before. A press of a
  // button that is missing, hidden or not pressable throws std::runtime_error naming it.
  void Feed(double seconds, const qv::World& world, qv::Vec2 screenSize, qv::InputState& input);

  // The active object the path names; null when there is none.
  static qv::GameObject* FindLoose(const qv::World& world, const std::string& path);
  bool done() const { return next_ == steps_.size() && held_.empty() && heldButtons_.empty(); }

 private:
  enum class Verb { Key, Text, Click, Press, Pad, Stick, Unplug };
  struct Step {
    double seconds = 0;
    Verb verb = Verb::Key;
    std::vector<qv::KeyCode> keys;
    std::string text;   // typed, or the path of the button pressed
    qv::Vec2 point{0};  // a click's pixel, or a stick's tilt
    qv::PadButton button = qv::PadButton::South;
    bool rightStick = false;
  };

  std::vector<Step> steps_;
  size_t next_ = 0;
  std::vector<qv::KeyCode> held_;
  std::vector<qv::PadButton> heldButtons_;
};

}  // namespace quorvix
