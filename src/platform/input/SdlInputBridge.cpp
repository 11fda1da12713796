/*
 * Feeds SDL's keyboard, mouse, touch and gamepad events into an InputState. Feed takes one event
 * at a time, turns its codes and coordinates into the game's own through the helpers above it, and
 * passes the result on at once. Between events the bridge keeps just the window scale, the ids
 * given to fingers that are down and the instance ids of the pads it opened. SetWindowSize has to
 * come before pointer events, since positions are scaled by the sizes it stores.
 */
#include "platform/input/SdlInputBridge.h"

#include <SDL.h>

#include <algorithm>

namespace qv {

namespace {

// Letters and digits are mapped by offset, which relies on both enums listing them in the same
// order. Keys without a counterpart become KeyCode::None.
KeyCode FromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
  }
  // SDL orders its digit row 1 to 9 and then 0, whereas KeyCode starts at Alpha0, so 0 can't share
  // this offset and has its own case below.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
  }
  switch (code) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // the phone's back key
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

// Numbers the buttons as InputState does; extra buttons, such as the side ones, give -1.
int FromSdlButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

PadButton FromControllerButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
    default: return PadButton::Count;
  }
}

// SDL's sticks read down as positive; ours read up.
void FeedControllerAxis(InputState& state, Uint8 axis, Sint16 value) {
  // Scales SDL's 16-bit reading to about -1..1: 16384 / 32767 is roughly 0.5. The dead zone is
  // left to InputState::GetPadAxis.
  const float reading = static_cast<float>(value) / SDL_JOYSTICK_AXIS_MAX;
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: state.MovePadAxis(PadAxis::LeftX, reading); break;
    case SDL_CONTROLLER_AXIS_LEFTY: state.MovePadAxis(PadAxis::LeftY, -reading); break;
    case SDL_CONTROLLER_AXIS_RIGHTX: state.MovePadAxis(PadAxis::RightX, reading); break;
    case SDL_CONTROLLER_AXIS_RIGHTY: state.MovePadAxis(PadAxis::RightY, -reading); break;
    default: break;
  }
}

}  // namespace

SdlInputBridge::~SdlInputBridge() {
  for (int32_t pad : pads_) {
    // Looks the controller up by id again because the bridge stores ids, not pointers; an id SDL
    // no longer knows gives null and is skipped.
    if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(pad)) SDL_GameControllerClose(controller);
  }
}

void SdlInputBridge::OpenPad(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  // The device index is only a position in SDL's current list and shifts as pads come and go. The
  // instance id stays with the pad while it is connected, and it is what the removal event
  // carries.
  const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (std::find(pads_.begin(), pads_.end(), id) == pads_.end()) {
    pads_.push_back(id);
  } else {
    // Opening a pad a second time returns the same controller with its count raised, so this close
    // undoes just the extra open and each id in pads_ stands for exactly one.
    SDL_GameControllerClose(controller);  // already ours: SDL counts opens
  }
}

// The remaining pads report their held buttons and sticks again as soon as they move.
void SdlInputBridge::ClosePad(int32_t instanceId) {
  const auto found = std::find(pads_.begin(), pads_.end(), instanceId);
  // A pad this bridge never opened leaves the state alone; otherwise its removal would let go of
  // buttons held on another pad.
  if (found == pads_.end()) return;
  if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(instanceId)) SDL_GameControllerClose(controller);
  pads_.erase(found);
  state_.ReleasePad();
}

void SdlInputBridge::SetWindowSize(Vec2 windowUnits, Vec2 pixels) {
  // Sizes are kept at 1 or more, so FromWindow never divides by zero, even for a window reported
  // as 0 by 0.
  windowUnits_ = glm::max(windowUnits, Vec2{1});
  pixels_ = glm::max(pixels, Vec2{1});
}

Vec2 SdlInputBridge::FromWindow(float x, float y) const {
  Vec2 scale = pixels_ / windowUnits_;
  // With a 800x600 window drawn at 1600x1200 pixels the scale is 2, so (100, 50) from the top-left
  // becomes (200, 1100) from the bottom-left.
  return {x * scale.x, pixels_.y - y * scale.y};
}

// A finger keeps its id from the first event that names it until it lifts or the window loses
// focus.
int SdlInputBridge::FingerId(int64_t sdlFinger) {
  if (auto found = fingers_.find(sdlFinger); found != fingers_.end()) return found->second;
  // Takes the lowest id not in use: with fingers 0 and 1 down, lifting 0 frees it, and the next
  // finger gets 0 while the other stays 1.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
  fingers_[sdlFinger] = id;
  return id;
}

void SdlInputBridge::Feed(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      // SDL sends further key-down events while a key is held; feeding those would count as fresh
      // presses.
      if (!event.key.repeat) state_.PressKey(FromScancode(event.key.keysym.scancode));
      break;
    case SDL_KEYUP:
      state_.ReleaseKey(FromScancode(event.key.keysym.scancode));
      break;
    case SDL_TEXTINPUT:
      state_.AddText(event.text.text);
      break;
    // SDL also reports touches as a mouse; those copies are skipped so a tap is not seen twice.
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        state_.MoveMouse(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // The position goes in ahead of the button, so a click is published with the place where it
      // happened even if no motion event came first.
      state_.MoveMouse(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      int button = FromSdlButton(event.button.button);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        state_.PressMouseButton(button);
      } else {
        state_.ReleaseMouseButton(button);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch coordinates are fractions of the window, origin top-left.
      Vec2 position{event.tfinger.x * pixels_.x, (1 - event.tfinger.y) * pixels_.y};
      // Looked up for all three event types, so one finger's touch carries the same id from start
      // to end.
      int id = FingerId(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        state_.BeginTouch(id, position);
      } else if (event.type == SDL_FINGERMOTION) {
        state_.MoveTouch(id, position);
      } else {
        state_.EndTouch(id, position);
        // Erased only after EndTouch has used the id, which is then free for the next finger.
        fingers_.erase(event.tfinger.fingerId);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For this event, which is a device index; for the removal below it is an instance id. The
      // two must not be swapped.
      OpenPad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      state_.PressPadButton(FromControllerButton(event.cbutton.button));
      break;
    case SDL_CONTROLLERBUTTONUP:
      state_.ReleasePadButton(FromControllerButton(event.cbutton.button));
      break;
    case SDL_CONTROLLERAXISMOTION:
      FeedControllerAxis(state_, event.caxis.axis, event.caxis.value);
      break;
    case SDL_WINDOWEVENT:
      // Releases arriving while another window has focus never reach us: nothing may stay held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        state_.ReleaseAll();
        // ReleaseAll has cancelled the touches, so their ids are dropped too. A finger lifted
        // while unfocused would otherwise hold its id for good.
        fingers_.clear();
      }
      break;
    default:
      break;
  }
}

}  // namespace qv
