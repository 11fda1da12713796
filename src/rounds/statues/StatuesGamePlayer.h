#pragma once
// The player's input component on the Statues course: the player's own, plus the distance the
// character moves while the watcher looks. An autopilot at the controls hears the watcher's
// signals as the bots do and stands still for the red light.
#include "characters/ExamplePlayer.h"

namespace quorvix {

class StatuesGamePlayer : public ExamplePlayer {
 public:
  // Seconds before the red light it lets go: long enough for a jump to land and the run to stop.
  static constexpr float kAutopilotStopsEarly = 1.2f;
  static constexpr float kAutopilotStartsLate = 0.2f;  // seconds after the green light it runs

  float distanceMoveInRedLight = 0;
  qv::Vec3 lastPosInRedLight{0};
  bool isShot = false;

  void ResetDistanceMoveInRedLight();
  // Adds the way since the last call and returns the distance since the reset.
  float GetDistanceMoveInRedLight();
  // The watcher's next signal, `seconds` from now: heeded only by an autopilot.
  void ForeseeLight(bool green, float seconds);
};

}  // namespace quorvix
