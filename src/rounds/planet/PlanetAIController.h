#pragma once
// The Planet bot's controller: it asks the planet's manager where to run, jumps now and then when
// it bumps into another bot, and is out of the round when a meteor strikes it. The planet's pull
// holds it, so there is no fall to watch and no respawn.
#include "characters/ArenaRules.h"
#include "characters/BaseAIController.h"
#include "platform/engine/Object.h"

namespace quorvix {

class PlanetManager;

class PlanetAIController : public BaseAIController {
 public:
  static constexpr int rateTriggerJump = 5;  // per cent, on bumping into another bot
  static constexpr float kFallHeight = -60;

  qv::Vec3 Destination{0};  // only its height is used: the start height
  qv::Ref<PlanetManager> planetManager;
  bool forceJump = false;

  void SetStartPosition(qv::Vec3 position) override;
  void GetNewDestination() override;
  bool ReadyToJump() override { return ArenaRules::TakeJump(forceJump); }
  void OnMovementHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point, qv::HitStabilityReport& report) override;
  // Struck by a meteor: placed, out of the match, gone from the planet.
  void OnDead() { ArenaRules::Eliminate(*this); }

 protected:
  void Start() override;
  void RespawnCheck() override {}
};

}  // namespace quorvix
