#pragma once
// What the keyboard, mouse, touch screen and gamepads did, as game code sees it for one frame. A backend
// (the SDL event pump, a test, the headless runner) feeds events at any time; Publish makes
// everything fed since the previous Publish visible at once, so every reader in a frame agrees.
// Publish also runs the keys and pad buttons through the binding table into the frame's actions.
//
// Screen coordinates are pixels with the origin at the bottom-left corner, y up.
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputBindings.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PadButton.h"
#include "platform/input/Touch.h"
#include "platform/math/Math.h"

namespace qv {

inline constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle

class InputState {
 public:
  // What the player last pressed with, for the prompts to name its keys or buttons.
  enum class Device { KeyboardAndMouse, Gamepad, Touch };

  // Feeding side. A press and a release fed within one frame still report the press edge; a key
  // tapped again within the same frame reports its next press edge on the following frame.
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  void MoveMouse(Vec2 position);
  void PressMouseButton(int button);
  void ReleaseMouseButton(int button);
  void BeginTouch(int fingerId, Vec2 position);
  void MoveTouch(int fingerId, Vec2 position);
  void EndTouch(int fingerId, Vec2 position);
  void CancelTouch(int fingerId);
  void AddText(std::string_view utf8);
  // Every attached pad feeds the one pad state; a stick value is the raw -1..1 reading.
  void PressPadButton(PadButton button);
  void ReleasePadButton(PadButton button);
  void MovePadAxis(PadAxis axis, float value);
  // Releases the pad's buttons and centres its sticks (a pad was pulled out).
  void ReleasePad();
  // Releases every key and button and cancels every touch (the window lost focus).
  void ReleaseAll();
  // Once per frame, before the world steps; the smoothed axes advance by the given real time.
  void Publish(float unscaledDeltaSeconds);
  void Reset();

  const InputBindings& bindings() const { return bindings_; }
  void SetBindings(const InputBindings& bindings) { bindings_ = bindings; }
  // While a text field takes typing, the keys that type characters are text, not actions (a name
  // with a J in it does not jump, nor press the panel's main button when press is bound to it).
  void SetTyping(bool typing) { typing_ = typing; }

  // The next key or pad button pressed is taken for a "press a key" prompt: it reaches no other
  // reader, neither as a key nor as an action. TakeCapturedPress hands it over once.
  struct CapturedPress {
    KeyCode key = KeyCode::None;
    std::optional<PadButton> pad;  // set when a pad button was pressed instead of a key
  };
  void CaptureNextPress() { capturing_ = true; }
  void CancelCapture() { capturing_ = false; }
  bool capturing() const { return capturing_; }
  std::optional<CapturedPress> TakeCapturedPress();

  // Reading side.
  bool GetKey(KeyCode key) const { return held_[Index(key)]; }
  bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mousePosition_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(index).published; }
  const Touch* FindTouch(int fingerId) const;
  const std::string& inputString() const { return text_; }  // UTF-8 typed this frame
  bool GetPadButton(PadButton button) const { return padHeld_[PadIndex(button)]; }
  bool GetPadButtonDown(PadButton button) const { return padDown_[PadIndex(button)]; }
  // A stick axis with the dead zone around the centre cut out, still reaching -1 and 1.
  float GetPadAxis(PadAxis axis) const;
  // The key was pressed this frame, or the D-pad button that stands for it in the interface; the
  // left stick steps as the arrows do (see kStickStepTilt below).
  bool GetInterfaceKeyDown(KeyCode key) const;
  Device lastDevice() const { return lastDevice_; }
  const ActionFrame& actions() const { return actions_; }
  bool GetAction(InputAction action) const { return actions_.Held(action); }
  bool GetActionDown(InputAction action) const { return actions_.Pressed(action); }
  // "Horizontal" (the run-left and run-right actions) and "Vertical" (run-back and run-forward),
  // else the left stick; 0 for other names. From keys, raw is -1, 0 or 1; the smoothed value moves
  // towards it at kAxisSensitivity per second and snaps through 0 when the direction reverses.
  float GetAxisRaw(std::string_view axis) const;
  float GetAxis(std::string_view axis) const;

  // Everything one frame publishes, as game code reads it, the actions as the binding table made
  // them included. A replay keeps it for each frame and puts it back in place of Publish, so the
  // game reads the same actions and keys again whatever the bindings, keys and pads of the
  // machine that plays it.
  using KeySet = std::bitset<static_cast<size_t>(KeyCode::Count)>;
  using PadSet = std::bitset<static_cast<size_t>(PadButton::Count)>;
  using MouseButtons = std::array<bool, kMouseButtonCount>;
  struct Frame {
    KeySet held, down, up;
    MouseButtons buttonHeld{}, buttonDown{}, buttonUp{};
    Vec2 mousePosition{0};
    std::vector<Touch> touches;
    std::string text;
    std::array<float, 2> smoothedAxes{};
    PadSet padHeld, padDown;
    std::array<float, static_cast<size_t>(PadAxis::Count)> padAxes{};
    Device lastDevice = Device::KeyboardAndMouse;
    KeyCode stickArrow = KeyCode::None;  // the arrow the left stick stepped this frame
    ActionFrame actions;
    bool operator==(const Frame&) const = default;
  };
  Frame Published() const;
  void Republish(const Frame& frame);

  static constexpr float kAxisSensitivity = 3;
  static constexpr float kStickDeadZone = 0.2f;  // worn sticks rest a little off centre
  // The left stick tilted past kStickStepTilt (beyond the dead zone, along its stronger axis) is an
  // arrow press; held, it presses again after kStickRepeatDelay and then every kStickRepeatSeconds,
  // as a held arrow key repeats.
  static constexpr float kStickStepTilt = 0.5f;
  static constexpr float kStickRepeatDelay = 0.4f;
  static constexpr float kStickRepeatSeconds = 0.12f;

 private:
  struct TrackedTouch {
    Touch published;
    Vec2 fedPosition{0};
    bool shown = false;  // published at least once
    bool ended = false;
    bool canceled = false;
  };
  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
  static size_t PadIndex(PadButton button) { return static_cast<size_t>(button); }
  static int AxisIndex(std::string_view axis);
  TrackedTouch* FindTracked(int fingerId);
  KeyCode StickArrow() const;
  void StepStickArrow(float unscaledDeltaSeconds);
  void TakeCapture();
  void PublishActions();

  KeySet fedHeld_, fedPressed_, fedReleased_;
  KeySet held_, down_, up_;
  std::array<uint16_t, static_cast<size_t>(KeyCode::Count)> laterPresses_{};
  MouseButtons fedButtonHeld_{}, fedButtonPressed_{}, fedButtonReleased_{};
  MouseButtons buttonHeld_{}, buttonDown_{}, buttonUp_{};
  Vec2 fedMousePosition_{0};
  Vec2 mousePosition_{0};
  std::vector<TrackedTouch> tracked_;
  std::vector<TrackedTouch> touches_;  // the published frame, in the order the touches began
  std::string fedText_;
  std::string text_;
  std::array<float, 2> smoothedAxes_{};
  PadSet fedPadHeld_, fedPadPressed_;
  PadSet padHeld_, padDown_;
  std::array<float, static_cast<size_t>(PadAxis::Count)> fedPadAxes_{}, padAxes_{};
  Device lastDevice_ = Device::KeyboardAndMouse;
  KeyCode stickArrowHeld_ = KeyCode::None;
  KeyCode stickArrowDown_ = KeyCode::None;  // this frame's step
  float stickArrowSeconds_ = 0;  // held so far
  float stickArrowNextStep_ = 0;
  InputBindings bindings_ = InputBindings::Defaults();
  ActionFrame actions_;
  bool capturing_ = false;
  std::optional<CapturedPress> captured_;
  bool typing_ = false;
};

}  // namespace qv
