#pragma once
// The see-saw bot's controller: rides the planks it stands on (telling each plank when it steps on
// and off) and jumps within one unit of the far edge of the ground piece under it.
#include "characters/BaseAIController.h"
#include "characters/race/RaceJumpRules.h"
#include "characters/obstacles/SeeSaw.h"
#include "platform/engine/Object.h"

namespace quorvix {

class SeeSawAIController : public BaseAIController {
 public:
  // The race bots' far-edge rule records its edge, so their marks are its marks.
  static constexpr float kUnsetBound = RaceJumpRules::kUnsetBound;  // boundZmax before any ground piece
  static constexpr float kEdgeDistance = RaceJumpRules::kEdgeDistance;

  qv::Ref<SeeSaw> currentStanding;
  bool OnASeeSaww = false;
  float boundZmax = kUnsetBound;  // far z edge of the ground piece under the bot

  bool ReadyToJump() override;
  qv::Vec3 GetCurrentPosition() override { return Motor->InitialSimulationPosition(); }
  void OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                   const qv::HitStabilityReport& report) override;

 protected:
  void Start() override;
  void OnLeaveStableGround() override;
};

}  // namespace quorvix
