#include "rounds/memory/MemoryMatchingAIController.h"

#include "core/PlayerDataManager.h"
#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace quorvix {

QV_COMPONENT(MemoryMatchingAIController, BaseAIController::AddFields(fields));

namespace {

// The standing area of a tile: its face, hidden or not, is the tile's square of the board.
qv::Bounds FaceBounds(const MemoryTile& tile) {
  const float side = 2 * MemoryMatchingManager::TileRadius;
  return qv::Bounds(tile.transform().position(), qv::Vec3(side, 0, side));
}

}  // namespace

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
  const std::vector<MemoryTile*> candidates = memoryMatchingManager->GetListAnswer(right);
  if (candidates.empty()) return;
  const MemoryTile& tile = *candidates[qv::Random::Range(0, static_cast<int>(candidates.size()))];
  const qv::Bounds face = FaceBounds(tile);
  const qv::Vec3 min = face.Min();
  const qv::Vec3 max = face.Max();
  currentDestination = {qv::Random::Range(min.x + kEdgeMargin, max.x - kEdgeMargin), face.center.y,
                        qv::Random::Range(min.z + kEdgeMargin, max.z - kEdgeMargin)};
}

bool MemoryMatchingAIController::ReadyToJump() {
  if (!forceJump) return false;
  forceJump = false;
  return true;
}

// No checkpoints on the board.
void MemoryMatchingAIController::OnGroundHit(qv::Collider&, qv::Vec3, qv::Vec3, const qv::HitStabilityReport&) {}

void MemoryMatchingAIController::OnMovementHit(qv::Collider& collider, qv::Vec3, qv::Vec3, qv::HitStabilityReport&) {
  if (collider.CompareTag(tag()) && qv::Random::Range(0, 100) < rateTriggerJump) forceJump = true;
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
