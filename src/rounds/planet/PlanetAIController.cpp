/*
 * Fits the shared bot controller to the planet by taking destinations from the manager and handing
 * bumps to the arena rules, along with the jump flag that ReadyToJump consults.
 */
#include "rounds/planet/PlanetAIController.h"

#include "platform/engine/ComponentRegistry.h"
#include "rounds/planet/PlanetManager.h"

namespace quorvix {

QV_COMPONENT(PlanetAIController, BaseAIController::AddFields(fields));

void PlanetAIController::Start() {
  BaseAIController::Start();
  yRespawnCheck = kFallHeight;
}

void PlanetAIController::SetStartPosition(qv::Vec3 position) {
  BaseAIController::SetStartPosition(position);
  Destination.y = position.y;
}

void PlanetAIController::GetNewDestination() {
  // Without a manager the previous destination stands.
  if (planetManager) currentDestination = planetManager->GetNewDestination(transform());
}

void PlanetAIController::OnMovementHit(qv::Collider& collider, qv::Vec3, qv::Vec3, qv::HitStabilityReport&) {
  ArenaRules::JumpOnBumpingBot(collider, *this, rateTriggerJump, forceJump);
}

}  // namespace quorvix
