#include "rounds/statues/StatuesGameAIController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/MotorDriver.h"

namespace quorvix {

QV_COMPONENT(StatuesGameAIController, BaseAIController::AddFields(fields));

void StatuesGameAIController::Start() {
  BaseAIController::Start();
  boundZmax = RaceJumpRules::kUnsetBound;
}

void StatuesGameAIController::OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                                          const qv::HitStabilityReport& report) {
  // Another bot's head is no ground piece: its edge would have the bot hop on through the crowd.
  if (!collider.GetComponent<qv::MotorDriver>()) RaceJumpRules::RecordFarEdge(*this, collider, report);
  BaseAIController::OnGroundHit(collider, normal, point, report);
}

void StatuesGameAIController::OnLeaveStableGround() {
  boundZmax = RaceJumpRules::kUnsetBound;
  BaseAIController::OnLeaveStableGround();
}

// The motor reports a contact every physics step it lasts; the chance is taken once per contact, or
// a bot pressed into a crowd would hop within a few steps, whatever the light.
void StatuesGameAIController::OnMovementHit(qv::Collider& collider, qv::Vec3, qv::Vec3, qv::HitStabilityReport&) {
  if (!RaceJumpRules::IsAnotherBot(collider, *this)) return;
  const float now = static_cast<float>(qv::Time::GameTime());
  const bool sameContact = lastBumped == &collider && now - lastBumpTime <= kContactGapSeconds;
  lastBumped = &collider;
  lastBumpTime = now;
  if (!sameContact && RaceJumpRules::Chance(kBotHitJumpChance)) forceJump = true;
}

}  // namespace quorvix
