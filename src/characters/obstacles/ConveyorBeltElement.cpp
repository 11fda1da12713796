#include "characters/obstacles/ConveyorBeltElement.h"

#include "characters/obstacles/ConveyorBelt.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace quorvix {

QV_COMPONENT(ConveyorBeltElement, fields.Add("speedMove", &ConveyorBeltElement::speedMove));

void ConveyorBeltElement::Start() {
  Mover = GetComponent<qv::PhysicsMover>();
  conveyorBelt = gameObject().GetComponentInParent<ConveyorBelt>();
  originLocalPosition = transform().localPosition();
  if (!Mover || !conveyorBelt) return;
  _originalPosition = Mover->position();
  _originalRotation = Mover->rotation();
  Mover->SetController(this);
}

void ConveyorBeltElement::UpdateMovement(qv::Vec3& goalPosition, qv::Quat& goalRotation, float deltaTime) {
  goalRotation = _originalRotation;
  // The mover's pose, not the transform's: between steps the transform shows an interpolated one.
  qv::Transform* belt = transform().parent();
  qv::Vec3 local = belt ? belt->InverseTransformPoint(goalPosition) : goalPosition;
  qv::Vec3 forward = _originalRotation * qv::axis::forward;
  if (local.z < conveyorBelt->destroyLocalPosZ) {
    goalPosition += forward * deltaTime * speedMove;
  } else if (local.y > conveyorBelt->destroyLocalPosY) {
    goalPosition -= (_originalRotation * qv::axis::up) * deltaTime * speedMove;
  } else {
    qv::Vec3 respawnLocal(local.x, originLocalPosition.y, conveyorBelt->respawnLocalPosZ);
    qv::Vec3 respawn = belt ? belt->TransformPoint(respawnLocal) : respawnLocal;
    // Placed, not moved: whatever is still on it at the far end is not thrown back with it.
    Mover->SetPositionAndRotation(respawn, _originalRotation);
    goalPosition = respawn + forward * deltaTime * speedMove;
  }
}

}  // namespace quorvix
