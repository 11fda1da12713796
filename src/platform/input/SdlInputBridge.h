#pragma once
// Turns SDL events into InputState feeds. Keys are read by physical position (scancode), so the
// movement keys sit under the same fingers on every keyboard layout; typed text comes from SDL's
// text events and follows the layout. SDL's window coordinates (origin top-left) become pixels
// with the origin bottom-left. Gamepads go through SDL's game-controller layer, which names the
// buttons by place whatever the pad's maker; a pad is opened when it arrives, mid-round included,
// and one pulled out lets go of everything it held.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/input/InputState.h"

union SDL_Event;

namespace qv {

class SdlInputBridge {
 public:
  explicit SdlInputBridge(InputState& state) : state_(state) {}
  ~SdlInputBridge();
  SdlInputBridge(const SdlInputBridge&) = delete;
  SdlInputBridge& operator=(const SdlInputBridge&) = delete;

  // Window size in SDL's window units and the drawable size in pixels (they differ on high-DPI
  // screens). Call at start-up and whenever the window changes size.
  void SetWindowSize(Vec2 windowUnits, Vec2 pixels);
  void Feed(const SDL_Event& event);

 private:
  Vec2 FromWindow(float x, float y) const;
  int FingerId(int64_t sdlFinger);
  void OpenPad(int deviceIndex);
  void ClosePad(int32_t instanceId);

  InputState& state_;
  Vec2 windowUnits_{1, 1};
  Vec2 pixels_{1, 1};
  std::unordered_map<int64_t, int> fingers_;  // SDL finger -> smallest free id from 0
  std::vector<int32_t> pads_;                 // instance ids of the pads we opened
};

}  // namespace qv
