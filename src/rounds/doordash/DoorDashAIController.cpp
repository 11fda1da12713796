/*
 * Decides when a Door Dash bot jumps and what running into things does to it. Contacts push the
 * bot, may change its destination and raise forceJump; the next ReadyToJump call that the door
 * check has not already answered turns that flag into a single jump.
 */
#include "rounds/doordash/DoorDashAIController.h"

#include "characters/destination/DestinationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "rounds/doordash/DoorDash.h"

namespace quorvix {

QV_COMPONENT(DoorDashAIController, BaseAIController::AddFields(fields));

namespace {
constexpr float kFallOutHeight = -60;
}

void DoorDashAIController::Start() {
  BaseAIController::Start();
  yRespawnCheck = kFallOutHeight;
}

bool DoorDashAIController::ReadyToJump() {
  DestinationManager& registry = *DestinationManager::Instance();
  const qv::Vec3 position = transform().position();
  qv::Vec3 toDoor = currentDestination - position;
  toDoor.y = 0;
  // The index check guards the registry lookup. Only a door further along +z counts: at 10 units
  // off, 100 < 144 gives a jump. This answer leaves forceJump raised for a later call.
  if (currentIndex >= 0 && currentIndex <= registry.GetLastIndex() && registry.isDoorDash(currentIndex) &&
      qv::SqrMagnitude(toDoor) < kDoorJumpRangeSqr && position.z < currentDestination.z) {
    return true;
  }
  if (forceJump) {
    forceJump = false;
    return true;
  }
  return false;
}

void DoorDashAIController::BackOffFromSolidDoor() {
  currentDestination = DestinationManager::Instance()->GetClosestBackward(currentIndex, transform().position());
}

void DoorDashAIController::OnMovementHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3, qv::HitStabilityReport&) {
  if (collider.CompareTag("Obstacle")) forceJump = true;
  if (collider.CompareTag("DoorDash")) {
    DoorDash* door = collider.gameObject().GetComponentInParent<DoorDash>();
    if (door) {
      qv::GameObject& piece = collider.gameObject();
      // True here means the door holds, so the push follows the normal, away from it. On false the
      // negative push drives the bot into the door, once per piece: the layer marks it as done, so
      // repeated contacts do not add up speed.
      if (door->TryBreak(Motor->transform().position(), collider.attachedRigidbody())) {
        AddVelocity(kSolidDoorPush * normal);
        piece.SetLayer(IBreakableDoor::kHandledLayer);
        BackOffFromSolidDoor();
      } else {
        forceJump = true;
        if (piece.layer() != IBreakableDoor::kHandledLayer) {
          AddVelocity(kBreakThroughPush * normal);
          piece.SetLayer(IBreakableDoor::kHandledLayer);
        }
      }
    }
  }
  if (collider.CompareTag(tag())) forceJump = true;
}

}  // namespace quorvix
