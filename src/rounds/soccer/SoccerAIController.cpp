#include "rounds/soccer/SoccerAIController.h"

#include "characters/KickableBall.h"
#include "characters/destination/DestinationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "rounds/soccer/SoccerAI.h"

namespace quorvix {

QV_COMPONENT(SoccerAIController, BaseAIController::AddFields(fields));

void SoccerAIController::Start() {
  BaseAIController::Start();
  yRespawnCheck = kFallHeight;
  soccerAI = gameObject().GetComponentInParent<SoccerAI>();
}

bool SoccerAIController::ReadyToJump() {
  const DestinationManager* registry = DestinationManager::Instance();
  if (currentIndex >= 0 && currentIndex < static_cast<int>(registry->Destinations.size()) &&
      registry->isJumpBlock(currentIndex)) {
    return false;
  }
  // No hop near the pitch's walls: one that ends against a wall, or on another bot pinned
  // there, is never back on the ground to turn from it.
  const qv::Vec3 position = transform().position();
  const qv::Vec3 min = registry->StartZ.Min();
  const qv::Vec3 max = registry->StartZ.Max();
  if (position.x < min.x + kWallMargin || position.x > max.x - kWallMargin || position.z < min.z + kWallMargin ||
      position.z > max.z - kWallMargin) {
    return false;
  }
  // Ahead as seen by the bot's own side: team 1 attacks towards -z.
  const float attack = soccerAI && soccerAI->teamId == 1 ? -1.f : 1.f;
  const float ahead = attack * (currentDestination.z - position.z);
  return ahead >= 0 && ahead <= kJumpReach;
}

void SoccerAIController::OnMovementHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                                       qv::HitStabilityReport&) {
  if (!soccerAI || !collider.CompareTag("Ball")) return;
  if (KickableBall* ball = collider.gameObject().GetComponentInParent<KickableBall>()) {
    ball->OnHit(soccerAI->gameObject(), normal, point, soccerAI->teamId);
  }
}

}  // namespace quorvix
