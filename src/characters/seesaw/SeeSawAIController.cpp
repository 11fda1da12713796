/*
 * Extends the base controller with two rules fed by the same ground hit: SeeSawRider tracks the
 * plank, RaceJumpRules records the far edge. Leaving stable ground undoes both before the base
 * class reacts.
 */
#include "characters/seesaw/SeeSawAIController.h"

#include "characters/obstacles/SeeSawRider.h"
#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(SeeSawAIController, BaseAIController::AddFields(fields));

void SeeSawAIController::Start() {
  BaseAIController::Start();
  boundZmax = kUnsetBound;
  OnASeeSaww = false;
}

bool SeeSawAIController::ReadyToJump() {
  // With the edge at 20, a bot at 19.5 has 0.5 left and jumps; beyond the edge the difference is
  // negative and still qualifies.
  return boundZmax != kUnsetBound && boundZmax - Motor->InitialSimulationPosition().z < kEdgeDistance;
}

void SeeSawAIController::OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                                     const qv::HitStabilityReport& report) {
  SeeSawRider::OnGroundHit(*this, collider, report);
  RaceJumpRules::RecordFarEdge(*this, collider, report);
  BaseAIController::OnGroundHit(collider, normal, point, report);
}

void SeeSawAIController::OnLeaveStableGround() {
  SeeSawRider::OnLeaveStableGround(*this);
  // Without this reset the old edge would keep asking for jumps in mid-air.
  boundZmax = kUnsetBound;
  BaseAIController::OnLeaveStableGround();
}

}  // namespace quorvix
