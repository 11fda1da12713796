#pragma once
// The race bot's controller, one for every race course: rides the see-saw planks it stands on,
// jumps near the far edge of the piece it stands on and, by the chances its bot prefab sets, when
// it lands on or runs into an obstacle or another bot, on every "GroundJump" piece and when it has
// been stuck for timeAllowNotMove seconds.
#include "characters/BaseAIController.h"
#include "characters/obstacles/SeeSaw.h"
#include "characters/race/RaceJumpRules.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Object.h"

namespace quorvix {

class RaceAIController : public BaseAIController {
 public:
  // The course's jump triggers, set in each map's bot prefab. Chances in percent.
  int obstacleLandingJumpChance = 0;  // on landing on an "Obstacle"
  int obstacleHitJumpChance = 50;     // on running into an "Obstacle"
  int botHitJumpChance = 50;          // on running into another bot
  bool jumpOnGroundJump = false;      // on landing on a "GroundJump" piece, always
  bool jumpWhenStuck = false;         // the stuck watch below

  bool forceJump = false;                        // one-shot, raised by contacts and the stuck watch
  float boundZmax = RaceJumpRules::kUnsetBound;  // far z edge of the ground piece under the bot
  qv::Ref<SeeSaw> currentStanding;               // the last plank stood on
  bool OnASeeSaww = false;

  // The stuck watch: where and when (game seconds) the bot last gained ground.
  qv::Vec3 lastPosNotMove{0};
  float lastTimeNotMove = 0;
  float timeAllowNotMove = RaceJumpRules::kStuckSeconds;
  qv::Vec3 pos1{0};
  qv::Vec3 pos2{0};

  // The per-map controllers register with this, under their own names.
  template <typename Owner>
  static void AddFields(qv::FieldSet<Owner>& fields) {
    BaseAIController::AddFields(fields);
    fields.Add("obstacleLandingJumpChance", &RaceAIController::obstacleLandingJumpChance)
        .Add("obstacleHitJumpChance", &RaceAIController::obstacleHitJumpChance)
        .Add("botHitJumpChance", &RaceAIController::botHitJumpChance)
        .Add("jumpOnGroundJump", &RaceAIController::jumpOnGroundJump)
        .Add("jumpWhenStuck", &RaceAIController::jumpWhenStuck);
  }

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
