/*
 * Runs the shared jump rules on top of the base controller: the stuck watch each frame, the other
 * triggers on contacts. The rules read and write this controller's own public fields, so their
 * names must match what the templates expect.
 */
#include "characters/race/Race4AIController.h"

#include "characters/race/RaceControllerFields.h"
#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(Race4AIController, RaceControllerFields::Add(fields));

void Race4AIController::Start() {
  BaseAIController::Start();
  boundZmax = RaceJumpRules::kUnsetBound;
}

void Race4AIController::Update() {
  BaseAIController::Update();
  // A bot that has gained 0.6 units when 2.1 s have passed gets a jump request, and the watch
  // restarts from its current position.
  RaceJumpRules::WatchStuck(*this);
}

void Race4AIController::OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                                    const qv::HitStabilityReport& report) {
  if (collider.CompareTag("Obstacle") && RaceJumpRules::Chance(50)) forceJump = true;
  if (collider.CompareTag("GroundJump")) forceJump = true;
  RaceJumpRules::RecordFarEdge(*this, collider, report);
  BaseAIController::OnGroundHit(collider, normal, point, report);
}

void Race4AIController::OnLeaveStableGround() {
  // Until a stable piece is recorded again, the unset value keeps the gap rule from firing in the
  // air.
  boundZmax = RaceJumpRules::kUnsetBound;
  BaseAIController::OnLeaveStableGround();
}

void Race4AIController::OnMovementHit(qv::Collider& collider, qv::Vec3, qv::Vec3, qv::HitStabilityReport&) {
  RaceJumpRules::OnMovementHit(*this, collider, 60);
}

}  // namespace quorvix
