#pragma once
// The Statues bot's controller: the race rules, a jump at the far edge of the ground piece under
// the bot, and now and then a hop over a bot it runs into.
#include "characters/BaseAIController.h"
#include "characters/race/RaceJumpRules.h"

namespace quorvix {

class StatuesGameAIController : public BaseAIController {
 public:
  static constexpr int kBotHitJumpChance = 10;       // percent, once per contact with another bot
  static constexpr float kContactGapSeconds = 0.5f;  // a touch again within this is the same contact

  bool forceJump = false;                        // one-shot, raised by contacts
  float boundZmax = RaceJumpRules::kUnsetBound;  // far z edge of the ground piece under the bot
  qv::Ref<qv::Collider> lastBumped;               // the bot last run into, and when (game seconds)
  float lastBumpTime = 0;

  bool ReadyToJump() override { return RaceJumpRules::ReadyToJump(*this); }
  qv::Vec3 GetCurrentPosition() override { return Motor->InitialSimulationPosition(); }
  void OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                   const qv::HitStabilityReport& report) override;
  void OnMovementHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point, qv::HitStabilityReport& report) override;

 protected:
  void Start() override;
  void OnLeaveStableGround() override;
};

}  // namespace quorvix
