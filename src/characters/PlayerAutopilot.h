#pragma once
// A bot brain for the player's character (headless runs, attract mode): it holds the joystick axes
// and presses the jump button's action, so the character goes through the player's whole input
// path. On courses it follows the map's own destination strategy, as the bots do, and jumps where
// the ground ahead falls away or when it is stuck; in arenas without destinations it holds the place it started from and jumps
// over sweeping bars, timed from each bar's sweep direction and speed (as watched from frame to
// frame) so that the bar passes beneath it at the top of the jump.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

#include <vector>

namespace qv {
class Collider;
}

namespace quorvix {

class ExamplePlayer;

class PlayerAutopilot : public qv::Component {
 public:
  // Set by the app before a round scene loads; ExamplePlayer adds the autopilot when it starts.
  static inline bool Enabled = false;

  static constexpr float kArrivedSqr = 6.25f;     // squared horizontal metres at which a target counts as reached
  static constexpr float kRespawnDrop = 5;        // metres back in one frame that tell a respawn
  static constexpr float kStuckDistance = 1;
  static constexpr double kStuckSeconds = 2;
  static constexpr float kGapProbeAhead = 1.5f;    // metres ahead of the feet where the ground is looked for
  static constexpr float kGapProbeDepth = 3;
  static constexpr float kStraightAheadDistance = 10;
  static constexpr float kHoldRadius = 2;       // metres from the starting place before it walks back
  static constexpr float kBarLookout = 40;      // metres around it within which sweeping bars are watched
  static constexpr float kBarReachMargin = 0.5f;  // metres beyond a bar's end at which it still strikes
  static constexpr double kSweepSampleSeconds = 0.25;  // span over which a bar's sweep speed is measured

  // Seconds until a bar through its pivot, lying along barAxis and turning about up at
  // degreesPerSecond, sweeps over the point at offset from the pivot; either half of the bar counts.
  // Infinite for a bar that does not turn.
  static float SecondsUntilBarSweeps(qv::Vec3 barAxis, float degreesPerSecond, qv::Vec3 offset, qv::Vec3 up);

  // The axes the joystick would report this frame, relative to the camera; may press jump.
  qv::Vec2 HoldJoystick(ExamplePlayer& player);

  int destinationIndex = 0;

 private:
  qv::Vec3 NextTarget(qv::Vec3 position);
  bool GroundFallsAwayAhead(qv::Vec3 position, qv::Vec3 direction);
  bool Stuck(qv::Vec3 position);
  bool BarComing(qv::Vec3 position, qv::Vec3 up, float secondsToApex);

  // A bar's direction when last seen, to tell its sweep speed.
  struct BarSighting {
    const qv::Collider* bar = nullptr;
    qv::Vec3 axis{0};
    double time = 0;
    float degreesPerSecond = 0;  // measured over the last sample
  };
  float DegreesPerSecond(const qv::Collider& bar, qv::Vec3 axis, qv::Vec3 up);

  std::vector<BarSighting> barSightings_;
  bool hasHome_ = false;
  qv::Vec3 home_{0};
  bool hasTarget_ = false;
  qv::Vec3 target_{0};
  qv::Vec3 lastPosition_{0};
  qv::Vec3 stuckSince_{0};
  double stuckTime_ = 0;
};

}  // namespace quorvix
