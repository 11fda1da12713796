#pragma once
// The Block Party bot's controller: it takes its next block from the registry (a lane across one
// of the coming wall's openings and a spot on the field), retrying every 1.5 s while it has none,
// asks to jump when a low block it chose is about to reach it, and is out once it falls below -30.
#include "characters/ArenaRules.h"
#include "characters/BaseAIController.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace quorvix {

class BlockPartyAIController : public BaseAIController {
 public:
  static constexpr float kFallOutHeight = -30;
  static constexpr float kRetrySeconds = 1.5f;
  static constexpr float kJumpReach = 2;  // z within which a coming low block is jumped

  qv::Vec3 Destination{0};  // x: the lane; y: the start height; z: a spot on the field
  float timeCheck = 0;      // game time of the next retry
  qv::Ref<qv::Transform> trfCurrentDestination;

  void BeforeCharacterUpdate(float deltaTime) override;
  bool ReadyToJump() override;
  void SetStartPosition(qv::Vec3 position) override;
  void GetNewDestination() override;
  qv::Vec3 GetCurrentDestination() override;
  qv::Vec3 GetCurrentDirection() override { return Destination; }

 protected:
  void Start() override;
  void RespawnCheck() override { ArenaRules::FallOut(*this); }
};

}  // namespace quorvix
