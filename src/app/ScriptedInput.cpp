#include "app/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/input/InputState.h"

namespace quorvix {

namespace {

std::vector<qv::KeyCode> KeysOf(const std::string& combination) {
  std::vector<qv::KeyCode> keys;
  std::stringstream parts(combination);
  for (std::string name; std::getline(parts, name, '+');) {
    if (name == "shift") name = "left shift";
    const qv::KeyCode key = qv::KeyCodeFromName(name);
    if (key == qv::KeyCode::None) return {};
    keys.push_back(key);
  }
  return keys;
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
      if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
      fail("a step starts with its time in seconds");
    }
    words >> verb;
    if (verb == "key") {
      std::string combination;
      words >> combination;
      step.keys = KeysOf(combination);
      if (step.keys.empty()) fail("no key named '" + combination + "'");
    } else if (verb == "text") {
      step.verb = Verb::Text;
      std::getline(words >> std::ws, step.text);
    } else if (verb == "click") {
      step.verb = Verb::Click;
      if (!(words >> step.point.x >> step.point.y)) fail("click needs X and Y");
    } else {
      fail("unknown step '" + verb + "' (key, text or click)");
    }
    script.steps_.push_back(std::move(step));
  }
  std::stable_sort(script.steps_.begin(), script.steps_.end(),
                   [](const Step& a, const Step& b) { return a.seconds < b.seconds; });
  return script;
}

void ScriptedInput::Feed(double seconds, qv::Vec2 screenSize, qv::InputState& input) {
  for (qv::KeyCode key : held_) input.ReleaseKey(key);
  held_.clear();
  // One step a frame, so that what a step opens is on screen before the next one acts on it.
  if (next_ == steps_.size() || steps_[next_].seconds > seconds) return;
  const Step& step = steps_[next_++];
  switch (step.verb) {
    case Verb::Key:
      for (qv::KeyCode key : step.keys) input.PressKey(key);
      held_ = step.keys;
      break;
    case Verb::Text: input.AddText(step.text); break;
    case Verb::Click: {
      const qv::Vec2 point{step.point.x, screenSize.y - step.point.y};
      input.MoveMouse(point);
      input.PressMouseButton(0);
      input.ReleaseMouseButton(0);
      break;
    }
  }
}

}  // namespace quorvix
