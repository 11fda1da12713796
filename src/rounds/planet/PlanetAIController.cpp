#include "rounds/planet/PlanetAIController.h"

#include "core/PlayerDataManager.h"
#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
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
  if (planetManager) currentDestination = planetManager->GetNewDestination(transform());
}

bool PlanetAIController::ReadyToJump() {
  if (!forceJump) return false;
  forceJump = false;
  return true;
}

void PlanetAIController::OnMovementHit(qv::Collider& collider, qv::Vec3, qv::Vec3, qv::HitStabilityReport&) {
  if (collider.CompareTag(tag()) && qv::Random::Range(0, 100) < rateTriggerJump) forceJump = true;
}

void PlanetAIController::OnDead() {
  ReportPlaced(index);
  if (PlayerDataManager* roster = PlayerDataManager::Instance();
      roster && index >= 0 && index < static_cast<int>(roster->DinoList.size())) {
    roster->DinoList[index].Kill();
  }
  qv::Transform* parent = transform().parent();
  (parent ? parent->gameObject() : gameObject()).SetActive(false);
}

}  // namespace quorvix
