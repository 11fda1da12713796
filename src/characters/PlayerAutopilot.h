#pragma once
// A bot brain for the player's character (headless runs, attract mode): it holds the joystick axes
// and presses the jump button's action, so the character goes through the player's whole input
// path. On courses it follows the map's own destination strategy, as the bots do, and jumps where
// the ground ahead falls away or when it is stuck. In arenas without destinations it holds a place:
// the one it started from, or, where bars sweep, the nearest spot at a distance from their pivot at
// which the low bars pass fast enough to be jumped and the bars too high to jump never reach. It
// jumps each low bar so that the bar passes beneath it while its feet are above the bar, timed from
// the bar's sweep (watched from frame to frame) and its own motion. On floors that fall where
// stood on it keeps running towards intact ground, and so it crosses courses whose strategy hands
// out no points (Tile Fall), heading for the finish.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/PhysicsTypes.h"

#include <optional>
#include <vector>

namespace qv {
class Collider;
}

namespace quorvix {

class CharacterController;
class DestinationManager;
class ExamplePlayer;
class RoundGuide;

class PlayerAutopilot : public qv::Component {
 public:
  // Set by the app before a round scene loads; ExamplePlayer adds the autopilot when it starts.
  static inline bool Enabled = false;

  static constexpr float kArrivedSqr = 6.25f;     // squared horizontal metres at which a target counts as reached
  static constexpr float kRespawnRise = 20;       // metres up in one frame: only a respawn lifts it so fast
  static constexpr float kStuckDistance = 1;
  static constexpr double kStuckSeconds = 2;
  static constexpr float kGapProbeAhead = 1.5f;    // metres ahead of the feet where the ground is looked for
  static constexpr float kGapProbeDepth = 3;
  static constexpr float kStraightAheadDistance = 10;
  static constexpr float kHoldRadius = 2;       // metres from the starting place before it walks back
  static constexpr float kBarLookout = 40;      // metres around it within which sweeping bars are watched
  static constexpr float kBarReachMargin = 0.5f;  // metres beyond a bar's end at which it still strikes
  static constexpr double kSweepSampleSeconds = 0.25;  // span of one measure of a turning speed
  static constexpr float kSweepSmoothing = 0.3f;  // weight of each new measure against the ones before
  static constexpr float kClearance = 0.1f;      // metres of air wanted between the feet and a bar's top
  static constexpr float kJumpLatency = 0.03f;   // seconds from the press to the jump's physics step
  static constexpr float kCrossingShare = 0.6f;  // share of the time in the air a bar may take to pass under
  static constexpr float kHazardMargin = 2.5f;   // metres kept inside the reach of a bar too high to jump
  static constexpr float kHoldGain = 0.35f;      // joystick travel per metre from the held place: no overshoot
  static constexpr float kVelocitySmoothing = 0.1f;  // seconds over which its own speed is averaged
  static constexpr float kDodgeSeconds = 2;      // how long before a bar comes it steps off the line of those it sweeps
  static constexpr float kPressedGap = 0.3f;     // metres between a bar and a character it still counts as sweeping
  static constexpr float kMotionStep = 0.05f;    // seconds over which turning ground's motion is taken as straight
  static constexpr double kJumpSeconds = 1;      // longest time in the air of its own jump
  static constexpr double kHeadingSeconds = 0.25;  // on a floor that falls where stood on, how often it looks round
  static constexpr int kHeadings = 12;
  static constexpr float kFloorProbeStep = 1.5f;   // metres between the probes along a heading
  static constexpr int kFloorProbes = 3;
  static constexpr float kFinishPull = 1.5f;       // weight of the way to the finish against intact ground
  // In an arena whose floor falls where stood on: seconds it stands on each new piece of ground,
  // well inside the time a piece holds after the first touch.
  static constexpr double kGroundPauseSeconds = 0.7;

  // When the feet, rising at jumpUpSpeed under gravity, are above a height `clearance` over the
  // take-off: seconds after take-off. Empty (rise > fall) when the jump does not get that high.
  struct ClearWindow {
    float rise = 0;
    float fall = -1;
  };
  static ClearWindow JumpClearWindow(float clearance, float jumpUpSpeed, float gravity);

  // One bar on its way over the character.
  struct BarPass {
    float seconds = 0;       // until the bar's middle line is under the character's axis
    float closingSpeed = 0;  // metres per second at which it comes
    float halfWidth = 0;     // the bar's half thickness plus the character's radius
  };
  // Whether to press jump now for the bar to pass beneath during the window, given the press's
  // latency; never when the bar would strike the rising or falling character anyway, which is
  // worse than a strike on the ground.
  static bool JumpNow(const BarPass& pass, ClearWindow window, float latency);

  // Seconds until the half of a bar lying from its pivot along halfDirection, turning about up at
  // degreesPerSecond, sweeps over the point at offset from the pivot. Infinite for a still bar.
  static float SecondsUntilHalfSweeps(qv::Vec3 halfDirection, float degreesPerSecond, qv::Vec3 offset, qv::Vec3 up);

  // The distance from the bars' pivot to hold: the starting one, but no nearer than nearest and
  // no farther than farthest; farthest wins when they cross.
  static float HeldDistance(float startDistance, float nearest, float farthest);

  // A span of distances from the bars' pivot.
  struct Span {
    float from = 0;
    float to = 0;
  };
  // The preferred distance, or else the nearest edge of a blocked span that lies within
  // [nearest, farthest] and in no other span; the preferred one when there is none.
  static float FreeDistance(float preferred, float nearest, float farthest, const std::vector<Span>& blocked);

  // The axes the joystick would report this frame, relative to the camera; may press jump.
  qv::Vec2 HoldJoystick(ExamplePlayer& player);

  int destinationIndex = 0;
  // Raised by a round whose rules want the character to stand (the Statues watcher looking): the
  // joystick is let go and no jump is pressed.
  bool standStill = false;

 private:
  qv::Vec3 NextTarget(const CharacterController& character, qv::Vec3 position);
  int ResumeIndex(const CharacterController& character) const;
  bool AimsAtKnownSolidDoor(const DestinationManager& registry) const;
  bool GroundFallsAwayAhead(qv::Vec3 position, qv::Vec3 direction);
  bool Stuck(qv::Vec3 position);

  // A box bar as seen from its pivot (its object's position, about which it turns): distances from
  // the pivot along its long axis, heights of its bottom and top, half its thickness.
  struct BarShape {
    qv::Vec3 axis{0};
    float from = 0;
    float to = 0;
    float bottom = 0;
    float top = 0;
    float halfWidth = 0;
  };
  // Bars are boxes lying level; other shapes are not watched.
  static std::optional<BarShape> ShapeOf(const qv::Collider& bar, qv::Vec3 up);
  // Arenas: watches the bars, moves the held place among them and says whether to jump now.
  bool WatchBars(const CharacterController& character, qv::Vec3 position, qv::Vec3 up, bool grounded);
  // Where the characters that a bar half coming within kDodgeSeconds pushes ahead of it stand,
  // as distances from its pivot with room for one more character on either side.
  void AddSweptCharacters(qv::Vec3 pivot, qv::Vec3 along, qv::Vec3 ahead, float reach, float frontDepth,
                          float characterRadius, const std::vector<qv::Vec3>& others, std::vector<Span>& swept) const;
  qv::Vec3 ArenaDirection(qv::Vec3 position, qv::Vec3 up, bool grounded) const;
  bool JumpsHurdle(const CharacterController& character, const RoundGuide& guide, qv::Vec3 position,
                   qv::Vec3 up) const;
  // Floors that fall where stood on: it keeps running, along the heading with the most intact
  // ground ahead, leaning towards its way so far and towards the middle, where lower floors are.
  bool OnFallingFloor(qv::Vec3 position);
  // A careful player's pause on each new piece of a falling floor: the floor lasts the longer the
  // slower it is crossed.
  bool PausesOnNewGround(const CharacterController& character);
  qv::Vec3 FallingFloorDirection(qv::Vec3 position, bool grounded, bool race);
  int IntactAhead(qv::Vec3 position, qv::Vec3 heading, bool plainGroundCounts);
  void TrackVelocity(qv::Vec3 position);
  qv::Vec3 GroundMotion(qv::BodyId groundBody, qv::Vec3 position, qv::Vec3 up);

  // A turning bar's or ground's direction when last seen, to tell how fast it turns.
  struct Sighting {
    const qv::Collider* turning = nullptr;
    qv::Vec3 axis{0};
    double time = 0;
    float degreesPerSecond = 0;  // smoothed over the samples so far
    bool measured = false;
  };
  float DegreesPerSecond(const qv::Collider& turning, qv::Vec3 axis, qv::Vec3 up);

  std::vector<Sighting> sightings_;
  bool hasHome_ = false;
  qv::Vec3 home_{0};
  qv::Vec3 start_{0};
  bool amongBars_ = false;
  float holdRadius_ = kHoldRadius;  // metres from the held place within which it stands
  bool hasTarget_ = false;
  qv::Vec3 target_{0};
  qv::Vec3 lastPosition_{0};
  qv::Vec3 stuckSince_{0};
  double stuckTime_ = 0;
  bool hasVelocity_ = false;
  qv::Vec3 velocity_{0};  // its own, in the world, smoothed
  qv::Vec3 velocityFrom_{0};
  double jumpedAt_ = -kJumpSeconds;  // game time of its last jump
  bool fallingFloor_ = false;
  bool findsOwnWay_ = false;  // the course's strategy hands out no points
  qv::Vec3 heading_{0};
  double headingTime_ = -kHeadingSeconds;
  const qv::Collider* steppedOn_ = nullptr;  // the piece of falling floor last stood on
  double steppedOnAt_ = 0;
};

}  // namespace quorvix
