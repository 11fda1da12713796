/*
 * Plans and follows a bot's path over the hexagon floors. Landing on a new ordinary cell sets it
 * off and records it as curCell, from which GetPath plans; later requests for a destination move
 * currentIndex along the path. Between them, forceJump and path carry a jump over a hole from the
 * decision through take-off to landing.
 */
#include "rounds/hexagon/HexagonAIController.h"

#include <cmath>

#include "characters/destination/DestinationManager.h"
#include "core/PlayerDataManager.h"
#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"
#include "profile/ToolUtils.h"
#include "rounds/hexagon/GridsManager.h"

namespace quorvix {

QV_COMPONENT(HexagonAIController, BaseAIController::AddFields(fields);
             fields.Add("WaterSplash", &HexagonAIController::WaterSplash));

void HexagonAIController::Start() {
  BaseAIController::Start();
  yRespawnCheck = kFallHeight;
}

bool HexagonAIController::DestinationOnOtherLayer() const {
  return std::abs(currentDestination.y - transform().position().y) > kOtherLayerHeight;
}

void HexagonAIController::OnGroundHit(qv::Collider& collider, qv::Vec3, qv::Vec3, const qv::HitStabilityReport&) {
  if (RoundStarting() || !collider.CompareTag("HexCell")) return;
  qv::GameObject& cell = collider.gameObject();
  HexGrid* grid = GridsManager::Instance()->GetGrid(cell);
  if (!grid) return;
  const qv::Transform* parent = cell.transform().parent();
  // Starting-ground cells fall too but never become curCell, so GetNewDestination does nothing
  // until the bot reaches an ordinary cell.
  if (parent && parent->gameObject().CompareTag("StartingGround")) {
    grid->TriggerDestroy(cell);
    return;
  }
  if (!curCell) {
    curCell = &cell;
    grid->TriggerDestroy(cell);
    GetNewDestination();
    return;
  }
  if (curCell == &cell) return;
  curCell = &cell;
  grid->TriggerDestroy(cell);
  // curCell must already be the new cell here, since a plan starts from it. Clearing forceJump
  // cancels a jump that was meant for the floor left behind.
  if (DestinationOnOtherLayer()) {
    GetNewDestination();
    forceJump = false;
  }
  if (!path || path->empty()) {
    GetNewDestination();
    forceJump = false;
  }
}

// The path points at the grid's own cells, so a cell touched since planning is noticed here. In a
// path of six with currentIndex 1, a fallen cell 2 and a living cell 3 make the bot aim at 3 and
// jump 0.35 s later; if 3 has fallen too, a new plan is made.
void HexagonAIController::GetNewDestination() {
  if (!curCell || forceJump) return;
  if (!path) {
    GetPath();
    return;
  }
  if (DestinationOnOtherLayer()) GetPath();
  const int i = currentIndex;
  const int length = static_cast<int>(path->size());
  if (i + 1 < length) {
    HexCell* next = (*path)[i + 1];
    if (next->isAlive) {
      currentIndex = i + 1;
      currentDestination = next->Cell->transform().position();
      return;
    }
    if (i + 2 >= length - 1) return;
    HexCell* afterNext = (*path)[i + 2];
    if (afterNext->isAlive) {
      currentIndex = i + 2;
      currentDestination = afterNext->Cell->transform().position();
      // The destination is already the far cell, so the bot runs towards it while the delay
      // passes.
      ToolUtils::DelayFunction(*this, [this] { forceJump = true; }, kJumpOverDelay);
      return;
    }
    if (forceJump) return;
  }
  GetPath();
}

// The path begins with the cell stood on, so the next request moves on to index 1. An empty path
// leaves the old destination in place, and later requests plan again.
void HexagonAIController::GetPath() {
  path = DestinationManager::Instance()->GetNextDestination(*curCell);
  currentIndex = 0;
  if (!path->empty()) currentDestination = path->front()->Cell->transform().position();
}

// The flag stays raised and so holds off new plans in the air, until a landing on another cell
// clears it. Dropping the path keeps this from answering true twice for one jump.
bool HexagonAIController::ReadyToJump() {
  if (!forceJump || !path) return false;
  path.reset();
  return true;
}

void HexagonAIController::RespawnCheck() {
  if (Motor->InitialSimulationPosition().y >= yRespawnCheck) return;
  if (WaterSplash) {
    // The character's object goes inactive below; the splash must outlive it.
    WaterSplash->transform().SetParent(nullptr);
    WaterSplash->Play();
  }
  rank = ReportPlaced(index);
  PlayerDataManager* roster = PlayerDataManager::Instance();
  // The bot placed first is not killed in the roster, and the bounds check covers an index without
  // an entry.
  if (rank > 1 && roster && index >= 0 && index < static_cast<int>(roster->DinoList.size())) {
    roster->DinoList[index].Kill();
  }
  // Inactive, the character's motor stops, so the fall is reported once.
  qv::Transform* parent = transform().parent();
  (parent ? parent->gameObject() : gameObject()).SetActive(false);
}

}  // namespace quorvix
