#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

bool ValidButton(int button) { return button >= 0 && button < kMouseButtonCount; }

}  // namespace

void InputState::PressKey(KeyCode key) {
  if (key == KeyCode::None || fedHeld_[Index(key)]) return;
  fedHeld_[Index(key)] = true;
  // A second tap within the frame is kept for the next one, so quick typing loses no key.
  if (fedPressed_[Index(key)]) {
    ++laterPresses_[Index(key)];
  } else {
    fedPressed_[Index(key)] = true;
  }
}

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

void InputState::ReleaseAll() {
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

  // A touch that ended had its last frame already; one that began and ended within a single
  // frame shows Began now and Ended on the next frame, so no tap is lost.
  std::erase_if(tracked_, [](const TrackedTouch& t) {
    return t.shown && (t.published.phase == TouchPhase::Ended || t.published.phase == TouchPhase::Canceled);
  });
  for (TrackedTouch& touch : tracked_) {
    Touch& published = touch.published;
    Vec2 previous = published.position;
    published.position = touch.fedPosition;
    published.deltaPosition = touch.shown ? touch.fedPosition - previous : Vec2{0};
    if (!touch.shown) {
      published.phase = TouchPhase::Began;
    } else if (touch.canceled) {
      published.phase = TouchPhase::Canceled;
    } else if (touch.ended) {
      published.phase = TouchPhase::Ended;
    } else {
      published.phase = published.deltaPosition == Vec2{0} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    touch.shown = true;
  }
  touches_ = tracked_;

  text_ = std::move(fedText_);
  fedText_.clear();

  for (int axis = 0; axis < 2; ++axis) {
    float target = RawAxis(axis);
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

int InputState::AxisIndex(std::string_view axis) {
  if (axis == "Horizontal") return 0;
  if (axis == "Vertical") return 1;
  return -1;
}

float InputState::RawAxis(int axisIndex) const {
  auto held = [this](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
  if (axisIndex == 0) {
    return (held(KeyCode::D, KeyCode::RightArrow) ? 1.f : 0.f) - (held(KeyCode::A, KeyCode::LeftArrow) ? 1.f : 0.f);
  }
  return (held(KeyCode::W, KeyCode::UpArrow) ? 1.f : 0.f) - (held(KeyCode::S, KeyCode::DownArrow) ? 1.f : 0.f);
}

float InputState::GetAxisRaw(std::string_view axis) const {
  int index = AxisIndex(axis);
  return index < 0 ? 0.f : RawAxis(index);
}

float InputState::GetAxis(std::string_view axis) const {
  int index = AxisIndex(axis);
  return index < 0 ? 0.f : smoothedAxes_[index];
}

}  // namespace qv
