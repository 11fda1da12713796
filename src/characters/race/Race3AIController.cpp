/*
 * Gathers jump reasons from ground contacts, movement contacts and the stuck watch. Most of them
 * meet in the single flag forceJump, so several raised before the next ReadyToJump call still give
 * one jump; the far edge is kept apart in boundZmax.
 */
#include "characters/race/Race3AIController.h"

#include "characters/race/RaceControllerFields.h"
#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(Race3AIController, RaceControllerFields::Add(fields));

void Race3AIController::Start() {
  BaseAIController::Start();
  boundZmax = RaceJumpRules::kUnsetBound;
}

void Race3AIController::Update() {
  BaseAIController::Update();
  RaceJumpRules::WatchStuck(*this);
}

void Race3AIController::OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                                    const qv::HitStabilityReport& report) {
  if (collider.CompareTag("Obstacle") && RaceJumpRules::Chance(50)) forceJump = true;
  // No draw here, unlike for obstacles: touching such a piece always requests a jump.
  if (collider.CompareTag("GroundJump")) forceJump = true;
  RaceJumpRules::RecordFarEdge(*this, collider, report);
  BaseAIController::OnGroundHit(collider, normal, point, report);
}

void Race3AIController::OnLeaveStableGround() {
  boundZmax = RaceJumpRules::kUnsetBound;
  BaseAIController::OnLeaveStableGround();
}

void Race3AIController::OnMovementHit(qv::Collider& collider, qv::Vec3, qv::Vec3, qv::HitStabilityReport&) {
  // An obstacle raises the request with a chance of 60 in 100; for another bot the shared rule
  // uses 50.
  RaceJumpRules::OnMovementHit(*this, collider, 60);
}

}  // namespace quorvix
