#pragma once
// A bot brain for the player's character (headless runs, attract mode): it holds the joystick axes
// and presses the jump button's action, so the character goes through the player's whole input
// path. On courses it heads for the next destination of the registry and jumps where the ground
// ahead falls away; in arenas without destinations it holds the place it started from and jumps
// over sweeping bars as they come.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace quorvix {

class ExamplePlayer;

class PlayerAutopilot : public qv::Component {
 public:
  // Set by the app before a round scene loads; ExamplePlayer adds the autopilot when it starts.
  static inline bool Enabled = false;

  static constexpr float kReachedDistance = 1.5f;  // horizontal metres at which a destination counts as reached
  static constexpr float kGapProbeAhead = 1.5f;    // metres ahead of the feet where the ground is looked for
  static constexpr float kGapProbeDepth = 3;
  static constexpr float kStraightAheadDistance = 10;
  static constexpr float kHoldRadius = 2;       // metres from the starting place before it walks back
  static constexpr float kBarWarning = 2.5f;    // metres at which a sweeping bar makes it jump

  // The axes the joystick would report this frame, relative to the camera; may press jump.
  qv::Vec2 HoldJoystick(ExamplePlayer& player);

  int destinationIndex = 0;

 private:
  qv::Vec3 NextTarget(qv::Vec3 position);
  bool GroundFallsAwayAhead(qv::Vec3 position, qv::Vec3 direction);
  bool BarComing(qv::Vec3 position);

  bool hasHome_ = false;
  qv::Vec3 home_{0};
};

}  // namespace quorvix
