/*
 * Reads a script of timed steps and plays it into the input state. Load checks the whole file up
 * front, so a misspelt step stops the run before anything is fed, and leaves the steps sorted by
 * time. Feed is meant to be called once a frame: it first lets go of what the last call held down,
 * then carries out at most one step that is due. Whether a button can be pressed is only known
 * then, so a press is looked up through FindLoose and tested at that moment.
 */
#include "app/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/AnimatedButton.h"

namespace quorvix {

namespace {

// An empty list means failure: one unknown part discards the whole combination, and an empty
// combination gives no parts at all.
std::vector<qv::KeyCode> KeysOf(const std::string& combination) {
  std::vector<qv::KeyCode> keys;
  std::stringstream parts(combination);
  for (std::string name; std::getline(parts, name, '+');) {
    // Load reads the combination up to the first blank, so "left shift" cannot be written in a
    // script and "shift" stands for it.
    if (name == "shift") name = "left shift";
    const qv::KeyCode key = qv::KeyCodeFromName(name);
    if (key == qv::KeyCode::None) return {};
    keys.push_back(key);
  }
  return keys;
}

// Depth first: a match deep below the first child wins over a second child of that name. An
// inactive child is passed over with everything below it.
qv::GameObject* FindBelow(const qv::Transform& parent, const std::string& name) {
  for (qv::Transform* child : parent.children()) {
    qv::GameObject& object = child->gameObject();
    if (!object.activeSelf()) continue;
    if (object.name() == name) return &object;
    if (qv::GameObject* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

// A Selectable has the last word, even where an AnimatedButton sits on the same object; an object
// with neither cannot be pressed.
bool Pressable(const qv::GameObject& object) {
  if (const auto* selectable = object.GetComponent<qv::Selectable>()) return selectable->IsInteractable();
  if (const auto* animated = object.GetComponent<AnimatedButton>()) return animated->interactable;
  return false;
}

}  // namespace

ScriptedInput ScriptedInput::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read the input script " + file.string());
  ScriptedInput script;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    const auto fail = [&](const std::string& why) {
      throw std::runtime_error(file.string() + ":" + std::to_string(lineNumber) + ": " + why);
    };
    std::istringstream words(line);
    Step step;
    std::string verb;
    if (!(words >> step.seconds)) {
      // Only a line without a leading number gets here, so blank lines and comments are told apart
      // from mistakes at this point.
      if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
      fail("a step starts with its time in seconds");
    }
    words >> verb;
    // Step.verb is already Key by default, so this branch does not set it.
    if (verb == "key") {
      std::string combination;
      words >> combination;
      step.keys = KeysOf(combination);
      if (step.keys.empty()) fail("no key named '" + combination + "'");
    } else if (verb == "text") {
      step.verb = Verb::Text;
      // Skips the blanks after the verb and keeps those inside the text, so "3 text Quorvix Fan"
      // types "Quorvix Fan". Empty text is accepted here, unlike the empty path of a press.
      std::getline(words >> std::ws, step.text);
    } else if (verb == "press") {
      step.verb = Verb::Press;
      std::getline(words >> std::ws, step.text);
      if (step.text.empty()) fail("press needs the path of a button");
    } else if (verb == "click") {
      step.verb = Verb::Click;
      if (!(words >> step.point.x >> step.point.y)) fail("click needs X and Y");
    } else if (verb == "pad") {
      step.verb = Verb::Pad;
      std::string name;
      words >> name;
      const std::optional<qv::PadButton> button = qv::PadButtonFromName(name);
      if (!button) fail("no pad button named '" + name + "'");
      step.button = *button;
    } else if (verb == "stick") {
      step.verb = Verb::Stick;
      std::string side;
      words >> side;
      if (side != "left" && side != "right") fail("stick needs left or right");
      step.rightStick = side == "right";
      if (!(words >> step.point.x >> step.point.y)) fail("stick needs X and Y");
    } else if (verb == "unplug") {
      step.verb = Verb::Unplug;
    } else {
      fail("unknown step '" + verb + "' (key, text, click, press, pad, stick or unplug)");
    }
    script.steps_.push_back(std::move(step));
  }
  // Stable, so steps with the same time keep their order in the file.
  std::stable_sort(script.steps_.begin(), script.steps_.end(),
                   [](const Step& a, const Step& b) { return a.seconds < b.seconds; });
  return script;
}

// For "Menu/Hud/PlayButton" the world finds Menu, then FindBelow finds Hud under it and PlayButton
// under that. Each name settles on its first match with no way back: if that Hud lacks the button,
// another Hud is not tried.
qv::GameObject* ScriptedInput::FindLoose(const qv::World& world, const std::string& path) {
  qv::GameObject* current = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    current = current ? FindBelow(current->transform(), name) : world.Find(name);
    if (!current) return nullptr;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return current;
}

void ScriptedInput::Feed(double seconds, const qv::World& world, qv::Vec2 screenSize, qv::InputState& input) {
  // Keys and pad buttons thus stay down from one Feed to the next, and done() needs one more call
  // after the last tap. A tilted stick is not in these lists and stays tilted.
  for (qv::KeyCode key : held_) input.ReleaseKey(key);
  held_.clear();
  for (qv::PadButton button : heldButtons_) input.ReleasePadButton(button);
  heldButtons_.clear();
  // One step a frame, so that what a step opens is on screen before the next one acts on it.
  if (next_ == steps_.size() || steps_[next_].seconds > seconds) return;
  // Three steps due at 5 s go out in three successive calls.
  const Step& step = steps_[next_++];
  switch (step.verb) {
    case Verb::Key:
      for (qv::KeyCode key : step.keys) input.PressKey(key);
      held_ = step.keys;
      break;
    case Verb::Text: input.AddText(step.text); break;
    case Verb::Pad:
      input.PressPadButton(step.button);
      heldButtons_.push_back(step.button);
      break;
    case Verb::Stick:
      input.MovePadAxis(step.rightStick ? qv::PadAxis::RightX : qv::PadAxis::LeftX, step.point.x);
      input.MovePadAxis(step.rightStick ? qv::PadAxis::RightY : qv::PadAxis::LeftY, step.point.y);
      break;
    case Verb::Unplug: input.ReleasePad(); break;
    case Verb::Click: {
      // Scripts count y from the top, the input from the bottom: on a screen 1080 high, a click at
      // y 200 lands at 880.
      const qv::Vec2 point{step.point.x, screenSize.y - step.point.y};
      input.MoveMouse(point);
      input.PressMouseButton(0);
      input.ReleaseMouseButton(0);
      break;
    }
    case Verb::Press: {
      qv::GameObject* target = FindLoose(world, step.text);
      const auto* rect = target ? target->GetComponent<qv::RectTransform>() : nullptr;
      // A press that cannot be made ends the run with an error, as later steps would act on the
      // wrong screen.
      if (!target || !target->activeInHierarchy() || !rect || !Pressable(*target)) {
        std::ostringstream when;
        when << step.seconds;
        throw std::runtime_error("press " + step.text + ": no such button shows at " + when.str() + " s");
      }
      qv::log::Info("Pressing ", step.text);
      // Already in the input's coordinates, so y is not flipped as it is for a click.
      input.MoveMouse(rect->ScreenRect().center());
      input.PressMouseButton(0);
      input.ReleaseMouseButton(0);
      break;
    }
  }
}

}  // namespace quorvix
