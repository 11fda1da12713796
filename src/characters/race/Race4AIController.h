#pragma once
// The Race4 bot's controller: jumps near the far edge of the piece it stands on, always on a "GroundJump"
// piece, by chance on an obstacle or another bot, and when it has been stuck for 2 s.
#include "characters/BaseAIController.h"
#include "characters/race/RaceJumpRules.h"

namespace quorvix {

class Race4AIController : public BaseAIController {
 public:
  bool forceJump = false;                        // one-shot, raised by contacts and the stuck watch
  float boundZmax = RaceJumpRules::kUnsetBound;  // far z edge of the ground piece under the bot

  // The stuck watch: where and when (game seconds) the bot last gained ground.
  qv::Vec3 lastPosNotMove{0};
  float lastTimeNotMove = 0;
  float timeAllowNotMove = RaceJumpRules::kStuckSeconds;
  qv::Vec3 pos1{0};
  qv::Vec3 pos2{0};

  bool ReadyToJump() override { return RaceJumpRules::ReadyToJump(*this); }
  qv::Vec3 GetCurrentPosition() override { return Motor->InitialSimulationPosition(); }
  void OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                   const qv::HitStabilityReport& report) override;
  void OnMovementHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point, qv::HitStabilityReport& report) override;

 protected:
  void Start() override;
  void Update() override;
  void OnLeaveStableGround() override;
};

}  // namespace quorvix
