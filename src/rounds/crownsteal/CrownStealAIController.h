#pragma once
// The Crown Steal bot's controller: the race rules without falls or respawns (the arena is
// fenced), destinations from the round's manager, and a jump now and then: on jump pads, on
// running into an obstacle or another bot, and when it has been stuck on one spot for 2 s.
#include "characters/ArenaRules.h"
#include "characters/BaseAIController.h"
#include "platform/engine/Object.h"

namespace quorvix {

class CrownStealAI;
class CrownStealManager;

class CrownStealAIController : public BaseAIController {
 public:
  static constexpr int kGroundJumpChance = 30;     // percent, on ground tagged "GroundJump"
  static constexpr int kObstacleJumpChance = 50;   // percent, on running into an obstacle
  static constexpr int kBotJumpChance = 50;        // percent, on running into another bot
  static constexpr float kStuckDistance = 1;       // horizontal units

  qv::Ref<CrownStealManager> crownStealManager;
  qv::Ref<CrownStealAI> crownStealAI;
  bool forceJump = false;  // one-shot
  qv::Vec3 lastPosNotMove{0};
  float lastTimeNotMove = 0;  // game seconds
  float timeAllowNotMove = 2;

  void GetNewDestination() override;
  bool ReadyToJump() override { return ArenaRules::TakeJump(forceJump); }
  qv::Vec3 GetCurrentPosition() override { return Motor->InitialSimulationPosition(); }
  void OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                   const qv::HitStabilityReport& report) override;
  void OnMovementHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point, qv::HitStabilityReport& report) override;

 protected:
  void Update() override;
  void RespawnCheck() override {}
};

}  // namespace quorvix
