#pragma once
// The Race1 bot's controller: rides the see-saw planks it stands on, jumps near the far edge of the
// piece it stands on and, by chance, when it runs into an obstacle or another bot.
#include "characters/BaseAIController.h"
#include "characters/race/RaceJumpRules.h"
#include "characters/obstacles/SeeSaw.h"
#include "platform/engine/Object.h"

namespace quorvix {

class Race1AIController : public BaseAIController {
 public:
  bool forceJump = false;                        // one-shot, raised by contacts
  qv::Ref<SeeSaw> currentStanding;               // the last plank stood on
  bool OnASeeSaww = false;
  float boundZmax = RaceJumpRules::kUnsetBound;  // far z edge of the ground piece under the bot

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
