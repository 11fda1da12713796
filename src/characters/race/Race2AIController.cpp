/*
 * Turns contacts and lack of progress into jump requests through the shared rules, then passes
 * ground events on to the base controller. ReadyToJump, which consumes the request, is where
 * forceJump and boundZmax take effect.
 */
#include "characters/race/Race2AIController.h"

#include "characters/race/RaceControllerFields.h"
#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(Race2AIController, RaceControllerFields::Add(fields));

void Race2AIController::Start() {
  BaseAIController::Start();
  boundZmax = RaceJumpRules::kUnsetBound;
}

void Race2AIController::Update() {
  BaseAIController::Update();
  RaceJumpRules::WatchStuck(*this);
}

void Race2AIController::OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                                    const qv::HitStabilityReport& report) {
  // The chance is drawn anew for each reported contact, so a bot that stays on an obstacle gets
  // repeated draws.
  if (collider.CompareTag("Obstacle") && RaceJumpRules::Chance(80)) forceJump = true;
  RaceJumpRules::RecordFarEdge(*this, collider, report);
  BaseAIController::OnGroundHit(collider, normal, point, report);
}

void Race2AIController::OnLeaveStableGround() {
  // Back to unset, so that the next stable piece can record its own far edge.
  boundZmax = RaceJumpRules::kUnsetBound;
  BaseAIController::OnLeaveStableGround();
}

void Race2AIController::OnMovementHit(qv::Collider& collider, qv::Vec3, qv::Vec3, qv::HitStabilityReport&) {
  RaceJumpRules::OnMovementHit(*this, collider, 50);
}

}  // namespace quorvix
