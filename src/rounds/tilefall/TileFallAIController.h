#pragma once
// The Tile Fall bot's controller: it steps to the nearest tile still there ahead of it, or to a tile
// within a step that someone has already found solid, sets off the tiles it stands on and jumps
// now and then when it runs into an obstacle or another bot. A fall respawns it at its last
// checkpoint, as on every race.
#include "characters/BaseAIController.h"
#include "platform/engine/Object.h"
#include "rounds/tilefall/TileFallManager.h"

namespace quorvix {

class TileFallAIController : public BaseAIController {
 public:
  static constexpr float kTargetJitter = 0.2f;  // units off the tile's centre, each way
  static constexpr float kTargetHeight = 1;
  static constexpr int kObstacleJumpPercent = 60;
  static constexpr int kBotJumpPercent = 50;
  static constexpr float kStepReach = 6;  // horizontal units within which a known solid tile wins over the nearest

  qv::Vec3 Destination{0};
  qv::Ref<TileFallManager> tileFallManager;
  bool forceJump = false;
  qv::Ref<TileFall> targetTile;  // the tile the destination lies on

  // Keeps the destination when no tile lies ahead.
  void GetNewDestination() override;
  // True once after forceJump was set.
  bool ReadyToJump() override;
  void OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                   const qv::HitStabilityReport& report) override;
  void OnMovementHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point, qv::HitStabilityReport& report) override;
};

}  // namespace quorvix
