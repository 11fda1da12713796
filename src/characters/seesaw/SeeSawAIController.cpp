#include "characters/seesaw/SeeSawAIController.h"

#include "characters/seesaw/SeeSawManager.h"
#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(SeeSawAIController, BaseAIController::AddFields(fields));

void SeeSawAIController::Start() {
  BaseAIController::Start();
  boundZmax = kUnsetBound;
  OnASeeSaww = false;
}

bool SeeSawAIController::ReadyToJump() {
  return boundZmax != kUnsetBound && boundZmax - Motor->InitialSimulationPosition().z < kEdgeDistance;
}

void SeeSawAIController::OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                                     const qv::HitStabilityReport& report) {
  // Only ground it stands on: a plank side grazed in a fall would count the bot as riding that plank,
  // and its far edge would outlive the respawn, so the bot would walk off its checkpoint unjumped.
  if (report.isStable) {
    if (collider.CompareTag("Seesaw") && !OnASeeSaww) {
      OnASeeSaww = true;
      currentStanding = SeeSawManager::Instance()->getSeesaw(collider.transform().position());
      if (currentStanding) currentStanding->OnCharacterEnter(transform());
    }
    if (boundZmax == kUnsetBound) boundZmax = collider.bounds().Max().z;
  }
  BaseAIController::OnGroundHit(collider, normal, point, report);
}

void SeeSawAIController::OnLeaveStableGround() {
  // The last plank keeps being told, as the race controllers do.
  if (currentStanding) {
    currentStanding->OnCharacterLeave(transform());
    OnASeeSaww = false;
  }
  boundZmax = kUnsetBound;
  BaseAIController::OnLeaveStableGround();
}

}  // namespace quorvix
