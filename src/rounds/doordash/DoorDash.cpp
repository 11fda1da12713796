/*
 * Makes a door either hold or burst on first contact. Settle fixes or frees the halves after a
 * wait. TryBreak reports the find to the registry and, for a breakable door, only notes the
 * position; the next Update calls Burst with it, and ClearHalves later switches the halves off.
 */
#include "rounds/doordash/DoorDash.h"

#include "characters/destination/DestinationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace quorvix {

QV_COMPONENT(DoorDash, fields.Add("leftDoor", &DoorDash::leftDoor)
                           .Add("rightDoor", &DoorDash::rightDoor)
                           .Add("SolidDoor", &DoorDash::SolidDoor)
                           .Add("isSolid", &DoorDash::isSolid)
                           .Add("splitVersion", &DoorDash::splitVersion)
                           .Add("burstSpeed", &DoorDash::burstSpeed));

namespace {

qv::Rigidbody* BodyOf(const qv::Ref<qv::Transform>& half) {
  return half ? half->gameObject().GetComponent<qv::Rigidbody>() : nullptr;
}

}  // namespace

void DoorDash::Start() {
  firstContact = true;
  if (SolidDoor) SolidDoor->SetActive(false);
  if (splitVersion) StartRoutine(Settle());
}

void DoorDash::Update() {
  if (burstFrom) {
    Burst(*burstFrom);
    burstFrom.reset();
  }
  // The flag is lowered at once, so one raise starts at most one Settle.
  if (!startSetKinematic) return;
  startSetKinematic = false;
  if (splitVersion && !isSolid) StartRoutine(Settle());
}

qv::Routine DoorDash::Settle() {
  // isSolid is read after the wait, so a choice made in the meantime still counts.
  co_await qv::WaitSeconds(kSettleSeconds);
  for (const qv::Ref<qv::Transform>* half : {&leftDoor, &rightDoor}) {
    if (qv::Rigidbody* body = BodyOf(*half)) body->SetKinematic(isSolid);
  }
}

// True means the door held, not that it broke. Only the first contact has effects; later ones just
// get the answer.
bool DoorDash::TryBreak(qv::Vec3 position, qv::Rigidbody*) {
  if (firstContact) {
    firstContact = false;
    DestinationManager* registry = DestinationManager::Instance();
    // An empty registry has no index to look up, so it is not told.
    if (!registry->Destinations.empty()) registry->ApplyDoorOnHit(isSolid, registry->GetIndexWithPos(position));
    if (isSolid && SolidDoor) SolidDoor->SetActive(true);
    // Bodies are rebuilt outside the physics step that reported the contact.
    if (!isSolid) burstFrom = position;
  }
  return isSolid;
}

// The halves fly off, away from the runner and each to its own side, and no longer block anyone:
// they pass through the floor and are gone.
void DoorDash::Burst(qv::Vec3 from) {
  for (const qv::Ref<qv::Transform>* half : {&leftDoor, &rightDoor}) {
    qv::Rigidbody* body = BodyOf(*half);
    qv::Collider* collider = *half ? (*half)->gameObject().GetComponent<qv::Collider>() : nullptr;
    if (!body || !collider) continue;
    body->isKinematic = false;
    collider->isTrigger = true;
    collider->Refresh();
    // Dropping y keeps the push level and the rise separate: with burstSpeed 6, a half leaves at 6
    // units per second sideways and 3 upwards.
    qv::Vec3 away = (*half)->position() - from;
    away.y = 0;
    body->SetVelocity(qv::Normalized(away) * burstSpeed + qv::Vec3(0, burstSpeed * kBurstRise, 0));
  }
  StartRoutine(ClearHalves());
}

qv::Routine DoorDash::ClearHalves() {
  co_await qv::WaitSeconds(kBurstSeconds);
  for (const qv::Ref<qv::Transform>* half : {&leftDoor, &rightDoor}) {
    if (*half) (*half)->gameObject().SetActive(false);
  }
}

}  // namespace quorvix
