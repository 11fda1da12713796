/*
 * Turns motor contacts into see-saw bookkeeping and jump requests, with chances and switches read
 * from fields. All triggers raise the same flag, so several in one step still give one jump.
 */
#include "characters/race/RaceAIController.h"

#include "characters/obstacles/SeeSawRider.h"

namespace quorvix {

void RaceAIController::Start() {
  BaseAIController::Start();
  boundZmax = RaceJumpRules::kUnsetBound;
  OnASeeSaww = false;
}

void RaceAIController::Update() {
  BaseAIController::Update();
  // With the 2 s default, a bot that gained 0.8 units in 2.1 s gets a jump request.
  if (jumpWhenStuck) RaceJumpRules::WatchStuck(*this);
}

void RaceAIController::OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                                   const qv::HitStabilityReport& report) {
  SeeSawRider::OnGroundHit(*this, collider, report);
  if (collider.CompareTag("Obstacle") && RaceJumpRules::Chance(obstacleLandingJumpChance)) forceJump = true;
  if (jumpOnGroundJump && collider.CompareTag("GroundJump")) forceJump = true;
  RaceJumpRules::RecordFarEdge(*this, collider, report);
  BaseAIController::OnGroundHit(collider, normal, point, report);
}

void RaceAIController::OnLeaveStableGround() {
  SeeSawRider::OnLeaveStableGround(*this);
  // An old edge at z 40 would keep asking for jumps from a bot already at z 41.
  boundZmax = RaceJumpRules::kUnsetBound;
  BaseAIController::OnLeaveStableGround();
}

void RaceAIController::OnMovementHit(qv::Collider& collider, qv::Vec3, qv::Vec3, qv::HitStabilityReport&) {
  RaceJumpRules::OnMovementHit(*this, collider, obstacleHitJumpChance, botHitJumpChance);
}

}  // namespace quorvix
