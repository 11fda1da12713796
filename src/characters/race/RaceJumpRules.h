#pragma once
// The jump triggers the race controllers share: a one-shot request raised by contacts, the gap jump
// near the far edge of the ground piece, the coin flips on hits and the stuck watch.
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MotorReports.h"

namespace quorvix {

class RaceJumpRules {
 public:
  static constexpr float kUnsetBound = 3.4028235e38f;  // boundZmax before any ground piece
  static constexpr float kEdgeDistance = 1;            // units before the far edge where the bot jumps
  static constexpr float kStuckDistance = 1;           // horizontal units a bot must gain to count as moving
  static constexpr float kStuckSeconds = 2;

  // True with `percent` chance in a hundred; no draw from the random source for none at all.
  static bool Chance(int percent) { return percent > 0 && qv::Random::Range(0, 100) < percent; }

  static bool IsAnotherBot(const qv::Collider& collider, const qv::Component& self) {
    return collider.CompareTag(self.tag());
  }

  // Takes the pending request, else the gap rule against the motor's z at the start of the step.
  template <typename Controller>
  static bool ReadyToJump(Controller& c) {
    if (c.forceJump) {
      c.forceJump = false;
      return true;
    }
    return c.boundZmax != kUnsetBound && c.boundZmax - c.Motor->InitialSimulationPosition().z < kEdgeDistance;
  }

  // The first ground piece stood on after leaving stable ground gives the far edge. Only ground it
  // can stand on: the lip of a platform grazed in a fall would otherwise outlive the respawn, and the
  // bot would walk off its checkpoint's far edge without jumping, again and again.
  template <typename Controller>
  static void RecordFarEdge(Controller& c, const qv::Collider& ground, const qv::HitStabilityReport& report) {
    if (report.isStable && c.boundZmax == kUnsetBound) c.boundZmax = ground.bounds().Max().z;
  }

  template <typename Controller>
  static void OnMovementHit(Controller& c, const qv::Collider& collider, int obstaclePercent, int botPercent) {
    if (collider.CompareTag("Obstacle") && Chance(obstaclePercent)) c.forceJump = true;
    if (IsAnotherBot(collider, c) && Chance(botPercent)) c.forceJump = true;
  }

  // A bot that has not gained kStuckDistance horizontally for longer than timeAllowNotMove jumps,
  // and the watch restarts from where it stands.
  template <typename Controller>
  static void WatchStuck(Controller& c) {
    const qv::Vec3 position = c.transform().position();
    const float now = static_cast<float>(qv::Time::GameTime());
    c.pos1 = qv::Vec3(position.x, 0, position.z);
    c.pos2 = qv::Vec3(c.lastPosNotMove.x, 0, c.lastPosNotMove.z);
    if (qv::Distance(c.pos1, c.pos2) < kStuckDistance) {
      if (now - c.lastTimeNotMove <= c.timeAllowNotMove) return;
      c.forceJump = true;
    }
    c.lastPosNotMove = position;
    c.lastTimeNotMove = now;
  }
};

}  // namespace quorvix
