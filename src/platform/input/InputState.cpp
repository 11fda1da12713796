/*
 * Keeps input in two layers: the press, move and release calls write the fed fields, and Publish
 * copies them into the published fields that the getters read, so answers stay the same throughout
 * a frame. Presses and releases are kept as separate flags beside the held state, so a key tapped
 * between two Publish calls still reads as down and up. From the published keys and pad, Publish
 * then derives the last device, stick arrows, a captured press, the actions and the smoothed axes,
 * in an order where later steps use earlier results.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

bool ValidButton(int button) { return button >= 0 && button < kMouseButtonCount; }

}  // namespace

void InputState::PressKey(KeyCode key) {
  // A press of a key already held is ignored, so keyboard auto-repeat does not count as new
  // presses.
  if (key == KeyCode::None || fedHeld_[Index(key)]) return;
  fedHeld_[Index(key)] = true;
  // A second tap within the frame is kept for the next one, so quick typing loses no key.
  if (fedPressed_[Index(key)]) {
    ++laterPresses_[Index(key)];
  } else {
    fedPressed_[Index(key)] = true;
  }
}

// Leaves fedPressed_ alone, so a key tapped within one frame is published as down and up together,
// though not as held.
void InputState::ReleaseKey(KeyCode key) {
  if (key == KeyCode::None || !fedHeld_[Index(key)]) return;
  fedHeld_[Index(key)] = false;
  fedReleased_[Index(key)] = true;
}

void InputState::MoveMouse(Vec2 position) { fedMousePosition_ = position; }

void InputState::PressMouseButton(int button) {
  if (!ValidButton(button) || fedButtonHeld_[button]) return;
  fedButtonHeld_[button] = true;
  fedButtonPressed_[button] = true;
}

void InputState::ReleaseMouseButton(int button) {
  if (!ValidButton(button) || !fedButtonHeld_[button]) return;
  fedButtonHeld_[button] = false;
  fedButtonReleased_[button] = true;
}

// Skips touches that ended or were canceled but are still waiting to be shown, so a finger id used
// again at once starts a touch of its own.
InputState::TrackedTouch* InputState::FindTracked(int fingerId) {
  for (TrackedTouch& touch : tracked_) {
    if (touch.published.fingerId == fingerId && !touch.ended && !touch.canceled) return &touch;
  }
  return nullptr;
}

void InputState::BeginTouch(int fingerId, Vec2 position) {
  if (FindTracked(fingerId)) return;
  TrackedTouch touch;
  touch.published.fingerId = fingerId;
  touch.published.position = position;
  touch.fedPosition = position;
  tracked_.push_back(touch);
}

void InputState::MoveTouch(int fingerId, Vec2 position) {
  if (TrackedTouch* touch = FindTracked(fingerId)) touch->fedPosition = position;
}

void InputState::EndTouch(int fingerId, Vec2 position) {
  if (TrackedTouch* touch = FindTracked(fingerId)) {
    touch->fedPosition = position;
    touch->ended = true;
  }
}

void InputState::CancelTouch(int fingerId) {
  if (TrackedTouch* touch = FindTracked(fingerId)) touch->canceled = true;
}

void InputState::AddText(std::string_view utf8) { fedText_.append(utf8); }

void InputState::PressPadButton(PadButton button) {
  if (button == PadButton::Count || fedPadHeld_[PadIndex(button)]) return;
  fedPadHeld_[PadIndex(button)] = true;
  fedPadPressed_[PadIndex(button)] = true;
}

void InputState::ReleasePadButton(PadButton button) {
  if (button != PadButton::Count) fedPadHeld_[PadIndex(button)] = false;
}

void InputState::MovePadAxis(PadAxis axis, float value) {
  if (axis != PadAxis::Count) fedPadAxes_[static_cast<size_t>(axis)] = std::clamp(value, -1.f, 1.f);
}

// Button presses fed since the last Publish are kept and still read as down once.
void InputState::ReleasePad() {
  fedPadHeld_.reset();
  fedPadAxes_.fill(0);
}

// Goes through the release calls so that held keys and mouse buttons report their release on the
// next Publish. Touches that already ended keep their normal end; the others are canceled.
void InputState::ReleaseAll() {
  ReleasePad();
  for (size_t key = 0; key < fedHeld_.size(); ++key) ReleaseKey(static_cast<KeyCode>(key));
  for (int button = 0; button < kMouseButtonCount; ++button) ReleaseMouseButton(button);
  for (TrackedTouch& touch : tracked_) {
    if (!touch.ended) touch.canceled = true;
  }
}

void InputState::Publish(float unscaledDeltaSeconds) {
  held_ = fedHeld_;
  down_ = fedPressed_;
  up_ = fedReleased_;
  fedPressed_.reset();
  fedReleased_.reset();
  // Moves one waiting tap into the next frame. Three taps of a key within one frame read as down
  // on three frames in a row.
  for (size_t key = 0; key < laterPresses_.size(); ++key) {
    if (laterPresses_[key] == 0) continue;
    --laterPresses_[key];
    fedPressed_[key] = true;
  }

  buttonHeld_ = fedButtonHeld_;
  buttonDown_ = fedButtonPressed_;
  buttonUp_ = fedButtonReleased_;
  fedButtonPressed_.fill(false);
  fedButtonReleased_.fill(false);
  mousePosition_ = fedMousePosition_;
  padHeld_ = fedPadHeld_;
  padDown_ = fedPadPressed_;
  fedPadPressed_.reset();
  padAxes_ = fedPadAxes_;
  // The later checks win: a pad used in the same frame overrides keyboard and mouse, and a touch
  // that begins overrides both.
  if (down_.any() || std::find(buttonDown_.begin(), buttonDown_.end(), true) != buttonDown_.end()) {
    lastDevice_ = Device::KeyboardAndMouse;
  }
  const bool stickTilted = std::any_of(padAxes_.begin(), padAxes_.end(),
                                       [](float value) { return std::abs(value) > kStickDeadZone; });
  if (padDown_.any() || stickTilted) lastDevice_ = Device::Gamepad;
  StepStickArrow(unscaledDeltaSeconds);
  // Must run before PublishActions, or the press taken for a capture would also trigger the action
  // bound to it.
  if (capturing_) TakeCapture();
  PublishActions();

  // A touch that ended had its last frame already; one that began and ended within a single
  // frame shows Began now and Ended on the next frame, so no tap is lost.
  std::erase_if(tracked_, [](const TrackedTouch& t) {
    return t.shown && (t.published.phase == TouchPhase::Ended || t.published.phase == TouchPhase::Canceled);
  });
  for (TrackedTouch& touch : tracked_) {
    Touch& published = touch.published;
    Vec2 previous = published.position;
    published.position = touch.fedPosition;
    // A new touch has no earlier published position, so its first delta is zero even if it moved
    // before being shown.
    published.deltaPosition = touch.shown ? touch.fedPosition - previous : Vec2{0};
    if (!touch.shown) {
      published.phase = TouchPhase::Began;
      lastDevice_ = Device::Touch;
    } else if (touch.canceled) {
      published.phase = TouchPhase::Canceled;
    } else if (touch.ended) {
      published.phase = TouchPhase::Ended;
    } else {
      published.phase = published.deltaPosition == Vec2{0} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    touch.shown = true;
  }
  // Readers get a copy, so touches fed during the frame do not change what they see. Pointers from
  // FindTouch last no longer than this list.
  touches_ = tracked_;

  text_ = std::move(fedText_);
  // A moved-from string has unspecified contents, so it is emptied explicitly.
  fedText_.clear();

  // Eases each axis towards the move computed by PublishActions. With a step of 0.25, a held key
  // gives 0.25, 0.5, 0.75, 1. On a reversal the value drops to zero first, so 0.5 becomes -0.25 in
  // one frame.
  for (int axis = 0; axis < 2; ++axis) {
    float target = actions_.move[axis];
    float& value = smoothedAxes_[axis];
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
    float step = kAxisSensitivity * unscaledDeltaSeconds;
    if (std::abs(target - value) <= step) {
      value = target;
    } else {
      value += target > value ? step : -step;
    }
  }
}

InputState::Frame InputState::Published() const {
  // The values are positional and must follow the order of Frame's fields.
  Frame frame{held_,       down_,       up_,           buttonHeld_, buttonDown_, buttonUp_, mousePosition_,
              {},          text_,       smoothedAxes_, padHeld_,    padDown_,    padAxes_,  lastDevice_,
              stickArrowDown_, actions_};
  for (const TrackedTouch& touch : touches_) frame.touches.push_back(touch.published);
  return frame;
}

// Overwrites only the published layer; what was fed stays pending, and the next Publish replaces
// the frame set here.
void InputState::Republish(const Frame& frame) {
  held_ = frame.held;
  down_ = frame.down;
  up_ = frame.up;
  buttonHeld_ = frame.buttonHeld;
  buttonDown_ = frame.buttonDown;
  buttonUp_ = frame.buttonUp;
  mousePosition_ = frame.mousePosition;
  touches_.clear();
  for (const Touch& touch : frame.touches) touches_.push_back({touch, touch.position, true});
  text_ = frame.text;
  smoothedAxes_ = frame.smoothedAxes;
  padHeld_ = frame.padHeld;
  padDown_ = frame.padDown;
  padAxes_ = frame.padAxes;
  lastDevice_ = frame.lastDevice;
  stickArrowDown_ = frame.stickArrow;
  actions_ = frame.actions;
}

void InputState::Reset() { *this = InputState(); }

bool InputState::GetMouseButton(int button) const { return ValidButton(button) && buttonHeld_[button]; }
bool InputState::GetMouseButtonDown(int button) const { return ValidButton(button) && buttonDown_[button]; }
bool InputState::GetMouseButtonUp(int button) const { return ValidButton(button) && buttonUp_[button]; }

const Touch* InputState::FindTouch(int fingerId) const {
  for (const TrackedTouch& touch : touches_) {
    if (touch.published.fingerId == fingerId) return &touch.published;
  }
  return nullptr;
}

// The indexes match the components of move: 0 is x, 1 is y. For -1 the axis getters return 0.
int InputState::AxisIndex(std::string_view axis) {
  if (axis == "Horizontal") return 0;
  if (axis == "Vertical") return 1;
  return -1;
}

// Rescales the range beyond the dead zone so that the value grows from zero without a jump. With a
// dead zone of 0.2, a tilt of 0.6 reads 0.5 and a full tilt still reads 1.
float InputState::GetPadAxis(PadAxis axis) const {
  const float value = padAxes_[static_cast<size_t>(axis)];
  if (std::abs(value) <= kStickDeadZone) return 0;
  return std::copysign((std::abs(value) - kStickDeadZone) / (1 - kStickDeadZone), value);
}

KeyCode InputState::StickArrow() const {
  const float x = GetPadAxis(PadAxis::LeftX);
  const float y = GetPadAxis(PadAxis::LeftY);
  if (std::max(std::abs(x), std::abs(y)) < kStickStepTilt) return KeyCode::None;
  // An exact diagonal counts as horizontal.
  if (std::abs(x) >= std::abs(y)) return x > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow;
  return y > 0 ? KeyCode::UpArrow : KeyCode::DownArrow;
}

// Turns a held stick into repeated arrow presses. With a delay of 0.5 and a repeat of 0.1 seconds,
// steps come at 0, 0.5, 0.6 and 0.7. A change of direction steps at once and restarts the delay.
// Each call gives at most one step, so those missed in a long frame follow on the next ones.
void InputState::StepStickArrow(float unscaledDeltaSeconds) {
  const KeyCode arrow = StickArrow();
  stickArrowDown_ = KeyCode::None;
  if (arrow != stickArrowHeld_) {
    stickArrowHeld_ = arrow;
    stickArrowDown_ = arrow;
    stickArrowSeconds_ = 0;
    stickArrowNextStep_ = kStickRepeatDelay;
    return;
  }
  if (arrow == KeyCode::None) return;
  stickArrowSeconds_ += unscaledDeltaSeconds;
  if (stickArrowSeconds_ >= stickArrowNextStep_ - 1e-4f) {  // summed frame times fall a little short
    stickArrowDown_ = arrow;
    stickArrowNextStep_ += kStickRepeatSeconds;
  }
}

bool InputState::GetInterfaceKeyDown(KeyCode key) const {
  if (key == KeyCode::None) return false;
  if (GetKeyDown(key) || stickArrowDown_ == key) return true;
  for (size_t button = 0; button < padDown_.size(); ++button) {
    if (padDown_[button] && InterfaceKeyFor(static_cast<PadButton>(button)) == key) return true;
  }
  return false;
}

std::optional<InputState::CapturedPress> InputState::TakeCapturedPress() {
  std::optional<CapturedPress> press = captured_;
  captured_.reset();
  return press;
}

// Takes a single press, keys before pad buttons and the lowest index first, and clears its down
// flag so that GetKeyDown and the actions miss it. Capturing stays on until a press arrives.
void InputState::TakeCapture() {
  for (size_t key = 0; key < down_.size(); ++key) {
    if (!down_[key]) continue;
    down_[key] = false;
    captured_ = CapturedPress{static_cast<KeyCode>(key), std::nullopt};
    capturing_ = false;
    return;
  }
  for (size_t button = 0; button < padDown_.size(); ++button) {
    if (!padDown_[button]) continue;
    padDown_[button] = false;
    captured_ = CapturedPress{KeyCode::None, static_cast<PadButton>(button)};
    capturing_ = false;
    return;
  }
}

// Bound keys win over the stick, so a pad resting on the desk never cancels a held key.
void InputState::PublishActions() {
  ActionFrame frame;
  for (size_t index = 0; index < kInputActionCount; ++index) {
    const Binding& binding = bindings_[static_cast<InputAction>(index)];
    const size_t pad = PadIndex(binding.pad);
    bool held = padHeld_[pad];
    bool pressed = padDown_[pad];
    for (KeyCode key : binding.keys) {
      // While text is being typed, keys that produce characters trigger no actions; the pad button
      // and other keys still do.
      if (typing_ && KeyTypesText(key)) continue;
      held = held || GetKey(key);
      pressed = pressed || GetKeyDown(key);
    }
    frame.held[index] = held;
    frame.pressed[index] = pressed;
  }
  auto axis = [&frame](InputAction negative, InputAction positive) {
    return (frame.Held(positive) ? 1.f : 0.f) - (frame.Held(negative) ? 1.f : 0.f);
  };
  // Opposite keys held together sum to zero, which lets the stick through.
  auto keysOrStick = [](float keys, float stick) { return keys != 0 ? keys : stick; };
  frame.move = {keysOrStick(axis(InputAction::RunLeft, InputAction::RunRight), GetPadAxis(PadAxis::LeftX)),
                keysOrStick(axis(InputAction::RunBack, InputAction::RunForward), GetPadAxis(PadAxis::LeftY))};
  const float cameraKeys = axis(InputAction::CameraLeft, InputAction::CameraRight);
  // Camera keys add to the stick: a tilt of -0.5 with CameraRight held gives 0.5, and 0.8 is cut
  // to 1.
  frame.look = {std::clamp(GetPadAxis(PadAxis::RightX) + cameraKeys, -1.f, 1.f), GetPadAxis(PadAxis::RightY)};
  actions_ = frame;
}

float InputState::GetAxisRaw(std::string_view axis) const {
  int index = AxisIndex(axis);
  return index < 0 ? 0.f : actions_.move[index];
}

float InputState::GetAxis(std::string_view axis) const {
  int index = AxisIndex(axis);
  return index < 0 ? 0.f : smoothedAxes_[index];
}

}  // namespace qv
