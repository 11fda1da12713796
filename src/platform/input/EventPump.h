#pragma once
// Drains the window system's event queue once per frame into the input state: keys, mouse,
// touches, gamepads and typed text, plus what the app itself must react to (quit, resize).
#include <optional>

#include "platform/input/SdlInputBridge.h"

namespace qv {

class EventPump {
 public:
  struct Result {
    bool quitRequested = false;
    std::optional<Vec2> resizedPixels;  // the drawable's new size, when it changed
  };

  // Starts SDL's game-controller layer; pads already plugged in arrive as the first events.
  explicit EventPump(InputState& state);
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // The window's size in its own units and in pixels; they differ on high-density screens.
  void SetWindowSize(Vec2 windowUnits, Vec2 pixels) { bridge_.SetWindowSize(windowUnits, pixels); }
  // Text input shows the on-screen keyboard on phones; switch it with the interface's focus.
  void SetTextInput(bool enabled);
  Result Pump();

 private:
  SdlInputBridge bridge_;
  bool textInput_ = false;
  bool padsStarted_ = false;
};

}  // namespace qv
