/*
 * Passes ground contacts to the shared see-saw and jump rules before the base controller sees
 * them. Stable ground sets the far edge, leaving it unsets the edge, and running into things can
 * raise a jump request.
 */
#include "characters/race/Race1AIController.h"

#include "characters/race/RaceControllerFields.h"
#include "characters/obstacles/SeeSawRider.h"
#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(Race1AIController, RaceControllerFields::Add(fields));

void Race1AIController::Start() {
  BaseAIController::Start();
  boundZmax = RaceJumpRules::kUnsetBound;
  OnASeeSaww = false;
}

void Race1AIController::OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                                    const qv::HitStabilityReport& report) {
  SeeSawRider::OnGroundHit(*this, collider, report);
  RaceJumpRules::RecordFarEdge(*this, collider, report);
  BaseAIController::OnGroundHit(collider, normal, point, report);
}

void Race1AIController::OnLeaveStableGround() {
  SeeSawRider::OnLeaveStableGround(*this);
  // RecordFarEdge writes only over the unset value, so without this reset the next piece would
  // never record its own edge.
  boundZmax = RaceJumpRules::kUnsetBound;
  BaseAIController::OnLeaveStableGround();
}

void Race1AIController::OnMovementHit(qv::Collider& collider, qv::Vec3, qv::Vec3, qv::HitStabilityReport&) {
  RaceJumpRules::OnMovementHit(*this, collider, 50);
}

}  // namespace quorvix
