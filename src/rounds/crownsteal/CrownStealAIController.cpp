/*
 * Supplies the bot's destinations and decides when it is made to jump. Destinations come from the
 * round's manager and depend on whether the bot has a crown. Ground hits, bumps and standing still
 * too long all raise the same forceJump flag.
 */
#include "rounds/crownsteal/CrownStealAIController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "rounds/crownsteal/CrownStealAI.h"
#include "rounds/crownsteal/CrownStealManager.h"

namespace quorvix {

QV_COMPONENT(CrownStealAIController, BaseAIController::AddFields(fields));

namespace {

// The draw runs from 0 to 99, so 30 succeeds on 0 to 29, 0 fails each time and 100 always
// succeeds.
bool Chance(int percent) { return qv::Random::Range(0, 100) < percent; }

}  // namespace

void CrownStealAIController::GetNewDestination() {
  // Without a manager the previous destination stays in force.
  if (!crownStealManager) return;
  currentDestination = crownStealManager->GetNewDestination(transform(), crownStealAI && crownStealAI->hasCrown);
}

void CrownStealAIController::OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                                         const qv::HitStabilityReport& report) {
  if (collider.CompareTag("GroundJump") && Chance(kGroundJumpChance)) forceJump = true;
  BaseAIController::OnGroundHit(collider, normal, point, report);
}

void CrownStealAIController::OnMovementHit(qv::Collider& collider, qv::Vec3, qv::Vec3, qv::HitStabilityReport&) {
  if (collider.CompareTag("Obstacle") && Chance(kObstacleJumpChance)) forceJump = true;
  ArenaRules::JumpOnBumpingBot(collider, *this, kBotJumpChance, forceJump);
}

void CrownStealAIController::Update() {
  BaseAIController::Update();
  const qv::Vec3 position = transform().position();
  const float now = static_cast<float>(qv::Time::GameTime());
  const float dx = position.x - lastPosNotMove.x;
  const float dz = position.z - lastPosNotMove.z;
  // Height is left out, so jumping on the spot does not count as moving.
  const bool moved = dx * dx + dz * dz >= kStuckDistance * kStuckDistance;
  const bool stuck = !moved && now - lastTimeNotMove > timeAllowNotMove;
  if (stuck) forceJump = true;
  // The reference point moves only here, so slow steps add up until they reach kStuckDistance.
  // Resetting it after a forced jump gives the bot a full timeAllowNotMove before the next one.
  if (stuck || moved) {
    lastPosNotMove = position;
    lastTimeNotMove = now;
  }
}

}  // namespace quorvix
