/*
 * Keeps a bot supplied with a block to run for and tells when to jump. Before each character
 * update it checks for a fall, then asks DestinationManager for a block while currentIndex is 0
 * and the retry time has passed. The block it gets back feeds GetCurrentDestination and
 * ReadyToJump.
 */
#include "rounds/blockparty/BlockPartyAIController.h"

#include <cmath>

#include "characters/destination/DestinationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"

namespace quorvix {

QV_COMPONENT(BlockPartyAIController, BaseAIController::AddFields(fields));

namespace {
float Now() { return static_cast<float>(qv::Time::GameTime()); }
}  // namespace

void BlockPartyAIController::Start() {
  BaseAIController::Start();
  yRespawnCheck = kFallOutHeight;
}

void BlockPartyAIController::SetStartPosition(qv::Vec3 position) {
  BaseAIController::SetStartPosition(position);
  Destination.y = position.y;
}

void BlockPartyAIController::BeforeCharacterUpdate(float) {
  RespawnCheck();
  // A pass either takes a block (and waits 1.5 s before another try) or goes back to the first
  // block, which the second pass then takes.
  for (int pass = 0; pass < 2 && isActiveAndEnabled() && currentIndex == 0 && Now() > timeCheck; ++pass) {
    GetNewDestination();
  }
}

void BlockPartyAIController::GetNewDestination() {
  DestinationManager& registry = *DestinationManager::Instance();
  if (currentIndex > registry.GetLastIndex()) {
    currentIndex = 0;
    return;
  }
  // Set before the request, so a try that brings no block waits too, while the wrap to 0 above
  // leaves the retry time alone.
  timeCheck = Now() + kRetrySeconds;
  if (!registry.DestGetFunc) return;
  trfCurrentDestination = registry.GetNextBlock(currentIndex, Destination, Motor->InitialSimulationPosition());
}

qv::Vec3 BlockPartyAIController::GetCurrentDestination() {
  // Read from the block on each call, because the walls keep moving.
  return trfCurrentDestination ? trfCurrentDestination->position() : currentDestination;
}

bool BlockPartyAIController::ReadyToJump() {
  DestinationManager& registry = *DestinationManager::Instance();
  if (!trfCurrentDestination || currentIndex > registry.GetLastIndex() || registry.isJumpBlock(currentIndex)) {
    return false;
  }
  const float blockZ = trfCurrentDestination->position().z;
  const float z = transform().position().z;
  // The block must still be ahead: with the bot at z 0, a block at z 1.5 passes, one at -0.5 or at
  // 2 does not.
  return std::abs(blockZ - z) < kJumpReach && z < blockZ;
}

}  // namespace quorvix
