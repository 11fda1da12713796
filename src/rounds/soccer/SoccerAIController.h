#pragma once
// The Soccer bot's controller: the brain sets its destination, it hops at the ball when the target
// lies just ahead towards the pit its side attacks (never close to the walls), and tells the ball it
// ran into who touched it. A bot that falls below -30 is out of the round; there is no respawn.
#include "characters/ArenaRules.h"
#include "characters/BaseAIController.h"
#include "platform/engine/Object.h"

namespace quorvix {

class SoccerAI;

class SoccerAIController : public BaseAIController {
 public:
  static constexpr float kFallHeight = -30;
  static constexpr float kJumpReach = 2;  // units in z short of the destination within which it jumps
  static constexpr float kWallMargin = 3;  // units from the pitch's edges within which it never jumps

  qv::Ref<SoccerAI> soccerAI;

  void GetNewDestination() override {}
  bool ReadyToJump() override;
  void OnMovementHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point, qv::HitStabilityReport& report) override;

 protected:
  void Start() override;
  void RespawnCheck() override { ArenaRules::FallOut(*this); }
};

}  // namespace quorvix
