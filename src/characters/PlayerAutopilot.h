#pragma once
// A bot brain for the player's character (headless runs, attract mode): it holds the joystick axes
// and presses the jump button's action, so the character goes through the player's whole input
// path. It heads for the next destination of the registry (straight ahead along +z on courses
// without any) and jumps where the ground ahead falls away.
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

  // The axes the joystick would report this frame, relative to the camera; may press jump.
  qv::Vec2 HoldJoystick(ExamplePlayer& player);

  int destinationIndex = 0;

 private:
  qv::Vec3 NextTarget(qv::Vec3 position);
  bool GroundFallsAwayAhead(qv::Vec3 position, qv::Vec3 direction);
};

}  // namespace quorvix
