#include "rounds/tilefall/TileFallAIController.h"

#include "characters/race/RaceJumpRules.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace quorvix {

QV_COMPONENT(TileFallAIController, BaseAIController::AddFields(fields));

void TileFallAIController::GetNewDestination() {
  if (!tileFallManager) return;
  const qv::Vec3 position = transform().position();
  const std::vector<TileFall*> ahead = tileFallManager->GetListTileBeforePos(position);
  if (ahead.empty()) return;
  TileFall* pick = ahead.front();
  // The path the crowd has found is followed before untried tiles are risked.
  for (TileFall* tile : ahead) {
    const qv::Vec3 d = tile->transform().position() - position;
    if (d.x * d.x + d.z * d.z > kStepReach * kStepReach) break;
    if (tile->isTouched && tile->isStaticTile) {
      pick = tile;
      break;
    }
  }
  targetTile = pick;
  const qv::Vec3 tile = pick->transform().position();
  currentDestination = {tile.x + qv::Random::Range(-kTargetJitter, kTargetJitter), kTargetHeight,
                        tile.z + qv::Random::Range(-kTargetJitter, kTargetJitter)};
  Destination = currentDestination;
}

bool TileFallAIController::ReadyToJump() {
  if (!forceJump) return false;
  forceJump = false;
  return true;
}

void TileFallAIController::OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                                       const qv::HitStabilityReport& report) {
  if (collider.CompareTag("TileFall")) {
    if (auto* tile = collider.gameObject().GetComponentInParent<TileFall>()) tile->OnTileHit();
  }
  BaseAIController::OnGroundHit(collider, normal, point, report);
}

void TileFallAIController::OnMovementHit(qv::Collider& collider, qv::Vec3, qv::Vec3, qv::HitStabilityReport&) {
  if (collider.CompareTag("Obstacle") && RaceJumpRules::Chance(kObstacleJumpPercent)) forceJump = true;
  if (RaceJumpRules::IsAnotherBot(collider, *this) && RaceJumpRules::Chance(kBotJumpPercent)) forceJump = true;
}

}  // namespace quorvix
