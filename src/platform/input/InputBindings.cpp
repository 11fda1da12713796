/*
 * Holds the binding table, starting from the defaults, and changes it by swapping, so that a
 * rebind leaves no key or button with two meanings in one context. BindKey and BindPad repair
 * conflicts as they write. FromText instead fills a copy of the defaults line by line and lets
 * Consistent accept or refuse the finished table, so a refused text yields no table at all.
 */
#include "platform/input/InputBindings.h"

#include <algorithm>
#include <sstream>

namespace qv {

namespace {

std::vector<InputAction> SameContext(InputAction action) {
  std::vector<InputAction> others;
  for (size_t index = 0; index < kInputActionCount; ++index) {
    const auto other = static_cast<InputAction>(index);
    if (other != action && ContextOf(other) == ContextOf(action)) others.push_back(other);
  }
  return others;
}

// Reads the part after the equals sign, such as "w,up/dpad-up". The last slash divides the keys
// from the button.
std::optional<Binding> ParseBinding(std::string_view text) {
  const size_t slash = text.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;
  Binding binding;
  const std::optional<PadButton> pad = PadButtonFromName(text.substr(slash + 1));
  if (!pad) return std::nullopt;
  binding.pad = *pad;
  std::stringstream keys{std::string(text.substr(0, slash))};
  for (std::string name; std::getline(keys, name, ',');) {
    const KeyCode key = KeyCodeFromName(name);
    // A key repeated within one action is refused here because Consistent compares an action only
    // with the others.
    if (key == KeyCode::None || std::find(binding.keys.begin(), binding.keys.end(), key) != binding.keys.end()) {
      return std::nullopt;
    }
    binding.keys.push_back(key);
  }
  if (binding.keys.empty()) return std::nullopt;
  return binding;
}

}  // namespace

InputBindings InputBindings::Defaults() {
  InputBindings bindings;
  auto set = [&bindings](InputAction action, std::vector<KeyCode> keys, PadButton pad) {
    bindings.table_[static_cast<size_t>(action)] = {std::move(keys), pad};
  };
  set(InputAction::RunForward, {KeyCode::W, KeyCode::UpArrow}, PadButton::DPadUp);
  set(InputAction::RunBack, {KeyCode::S, KeyCode::DownArrow}, PadButton::DPadDown);
  set(InputAction::RunLeft, {KeyCode::A, KeyCode::LeftArrow}, PadButton::DPadLeft);
  set(InputAction::RunRight, {KeyCode::D, KeyCode::RightArrow}, PadButton::DPadRight);
  set(InputAction::Jump, {KeyCode::Space}, PadButton::South);
  set(InputAction::CameraLeft, {KeyCode::Q}, PadButton::LeftShoulder);
  set(InputAction::CameraRight, {KeyCode::E}, PadButton::RightShoulder);
  set(InputAction::Emote, {KeyCode::T}, PadButton::North);
  set(InputAction::Pause, {KeyCode::Escape}, PadButton::Start);
  set(InputAction::Press, {KeyCode::Return}, PadButton::South);
  set(InputAction::Back, {KeyCode::Escape}, PadButton::East);
  return bindings;
}

bool InputBindings::HasKey(InputAction action, KeyCode key) const {
  const std::vector<KeyCode>& keys = (*this)[action].keys;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Leaves the action with this key alone. With the defaults, binding A to RunForward gives up W,
// its first key: RunForward becomes {A} and RunLeft, which held A, becomes {W, LeftArrow}. UpArrow
// is dropped. Needs a non-empty key list, as front() and back() are read.
BindingChange InputBindings::BindKey(InputAction action, KeyCode key) {
  Binding& binding = table_[static_cast<size_t>(action)];
  if (key == KeyCode::None || binding.keys == std::vector<KeyCode>{key}) return {};
  // If the key is already the action's first, the last one is given up instead, so givenUp differs
  // from key. Binding W to RunForward simply drops UpArrow.
  const KeyCode givenUp = binding.keys.front() == key ? binding.keys.back() : binding.keys.front();
  binding.keys = {key};
  BindingChange change{true, std::nullopt};
  for (InputAction other : SameContext(action)) {
    std::vector<KeyCode>& keys = table_[static_cast<size_t>(other)].keys;
    const auto held = std::find(keys.begin(), keys.end(), key);
    if (held == keys.end()) continue;
    // Replacing would list givenUp twice in one action, so the entry is removed instead.
    if (HasKey(other, givenUp)) {
      keys.erase(held);
    } else {
      *held = givenUp;
    }
    change.swappedWith = other;
  }
  return change;
}

// Each action has one button, so a conflict is a plain exchange. Moving Jump from South to North
// hands South to Emote; Press keeps South too, being in the menu context.
BindingChange InputBindings::BindPad(InputAction action, PadButton button) {
  Binding& binding = table_[static_cast<size_t>(action)];
  if (button == PadButton::Count || binding.pad == button) return {};
  const PadButton givenUp = binding.pad;
  binding.pad = button;
  BindingChange change{true, std::nullopt};
  for (InputAction other : SameContext(action)) {
    Binding& otherBinding = table_[static_cast<size_t>(other)];
    if (otherBinding.pad != button) continue;
    otherBinding.pad = givenUp;
    change.swappedWith = other;
  }
  return change;
}

std::string InputBindings::ToText() const {
  std::string text;
  for (size_t index = 0; index < kInputActionCount; ++index) {
    const Binding& binding = table_[index];
    text += ActionName(static_cast<InputAction>(index));
    text += '=';
    for (size_t key = 0; key < binding.keys.size(); ++key) {
      if (key > 0) text += ',';
      text += KeyCodeName(binding.keys[key]);
    }
    text += '/';
    text += PadButtonName(binding.pad);
    text += '\n';
  }
  return text;
}

// A later line for the same action replaces an earlier one.
std::optional<InputBindings> InputBindings::FromText(std::string_view text) {
  InputBindings bindings = Defaults();
  std::stringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return std::nullopt;
    const std::optional<InputAction> action = ActionFromName(std::string_view(line).substr(0, equals));
    const std::optional<Binding> binding = ParseBinding(std::string_view(line).substr(equals + 1));
    if (!action || !binding) return std::nullopt;
    bindings.table_[static_cast<size_t>(*action)] = *binding;
  }
  // Checked only once all lines are in, because a valid swap conflicts halfway: "jump=t/north"
  // clashes with the default Emote until "emote=space/south" follows. Without that second line the
  // text is refused.
  if (!bindings.Consistent()) return std::nullopt;
  return bindings;
}

// Compares actions within a context only, so Escape may serve both Pause and Back.
bool InputBindings::Consistent() const {
  for (size_t index = 0; index < kInputActionCount; ++index) {
    const auto action = static_cast<InputAction>(index);
    for (InputAction other : SameContext(action)) {
      if ((*this)[other].pad == (*this)[action].pad) return false;
      for (KeyCode key : (*this)[action].keys) {
        if (HasKey(other, key)) return false;
      }
    }
  }
  return true;
}

}  // namespace qv
