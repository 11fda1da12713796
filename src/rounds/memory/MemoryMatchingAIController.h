#pragma once
// The Memory Matching bot's controller: when the question comes it runs to a tile with the asked
// picture, or, the more often the harder the turn, to a wrong one; it jumps now and then when it
// bumps into another bot. A fall below -60 puts it out of the round; there is no respawn.
#include <vector>

#include "characters/BaseAIController.h"
#include "platform/engine/Object.h"
#include "rounds/memory/MemoryMatchingManager.h"

namespace quorvix {

class MemoryMatchingAIController : public BaseAIController {
 public:
  static constexpr int rateTriggerJump = 5;  // per cent, on bumping into another bot
  static constexpr float kFallHeight = -60;

  qv::Vec3 Destination{0};  // only its height is used: the start height
  qv::Ref<MemoryMatchingManager> memoryMatchingManager;
  bool forceJump = false;
  qv::Ref<MemoryTile> answerTile;  // the tile it runs to this turn, none before the first question

  void SetStartPosition(qv::Vec3 position) override;
  void GetNewDestination() override;
  // Held off its tile by the crowd: a place on another tile of the same answer (the same tile
  // when it is the only one).
  void TakeAnotherTile();
  bool ReadyToJump() override;
  qv::Vec3 GetCurrentDirection() override { return Destination; }
  void OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                   const qv::HitStabilityReport& report) override;
  void OnMovementHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point, qv::HitStabilityReport& report) override;
  void UpdateRotation(qv::Quat& rotation, float deltaTime) override;

 protected:
  void Start() override;
  void RespawnCheck() override;

 private:
  void TakeTile(std::vector<MemoryTile*> candidates, const MemoryTile* leaving);
};

}  // namespace quorvix
