#include "rounds/memory/MemoryMatchingAIController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "characters/ArenaRules.h"
#include "core/PlayerDataManager.h"
#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace quorvix {

QV_COMPONENT(MemoryMatchingAIController, BaseAIController::AddFields(fields));

void MemoryMatchingAIController::Start() {
  BaseAIController::Start();
  yRespawnCheck = kFallHeight;
}

void MemoryMatchingAIController::SetStartPosition(qv::Vec3 position) {
  BaseAIController::SetStartPosition(position);
  Destination.y = position.y;
}

void MemoryMatchingAIController::GetNewDestination() {
  if (!memoryMatchingManager) return;
  const bool right = memoryMatchingManager->GetRateAnswerTrue() > qv::Random::Range(0.f, 1.f);
  TakeTile(memoryMatchingManager->GetListAnswer(right), nullptr);
}

void MemoryMatchingAIController::TakeAnotherTile() {
  if (!memoryMatchingManager || !answerTile) return;
  const bool right = answerTile->memoryTileType == memoryMatchingManager->rightType;
  TakeTile(memoryMatchingManager->GetListAnswer(right), answerTile.Get());
}

void MemoryMatchingAIController::TakeTile(std::vector<MemoryTile*> candidates, const MemoryTile* leaving) {
  if (candidates.size() > 1) std::erase(candidates, leaving);
  if (candidates.empty()) return;
  // Of the chosen kind of tile, the nearest of those the fewest bots are heading for: the crowd
  // spreads over the board and crosses it as little as it can.
  const qv::Vec3 position = transform().position();
  auto cost = [&](const MemoryTile* tile) {
    const qv::Vec3 centre = tile->transform().position();
    const float flat = std::hypot(centre.x - position.x, centre.z - position.z);
    return std::pair(memoryMatchingManager->StandingClaims(*tile), flat);
  };
  MemoryTile* tile = *std::min_element(candidates.begin(), candidates.end(),
                                       [&](const MemoryTile* a, const MemoryTile* b) { return cost(a) < cost(b); });
  answerTile = tile;
  currentDestination = memoryMatchingManager->ClaimStandingSpot(*tile);
}

bool MemoryMatchingAIController::ReadyToJump() { return ArenaRules::TakeJump(forceJump); }

// No checkpoints on the board.
void MemoryMatchingAIController::OnGroundHit(qv::Collider&, qv::Vec3, qv::Vec3, const qv::HitStabilityReport&) {}

void MemoryMatchingAIController::OnMovementHit(qv::Collider& collider, qv::Vec3, qv::Vec3, qv::HitStabilityReport&) {
  ArenaRules::JumpOnBumpingBot(collider, *this, rateTriggerJump, forceJump);
}

// In the crowd a bot that jumped often comes to rest on another's shoulder instead of the board; it
// turns again as soon as it rests on anything, or it would push one way for good.
void MemoryMatchingAIController::UpdateRotation(qv::Quat& rotation, float deltaTime) {
  if (CurrentCharacterState != CharacterState::Default) return;
  if (motionState._jumpConsumed && !Motor->GroundingStatus().foundAnyGround) return;
  CharacterMotion::TurnTowardsLook(*Motor, motion, motionState, rotation, deltaTime);
}

void MemoryMatchingAIController::RespawnCheck() {
  if (Motor->InitialSimulationPosition().y >= yRespawnCheck) return;
  ReportPlaced(index);
  // Out of the match whatever the report answers, even after the round has ended.
  if (PlayerDataManager* roster = PlayerDataManager::Instance();
      roster && index >= 0 && index < static_cast<int>(roster->DinoList.size())) {
    roster->DinoList[index].Kill();
  }
  qv::Transform* parent = transform().parent();
  (parent ? parent->gameObject() : gameObject()).SetActive(false);
}

}  // namespace quorvix
