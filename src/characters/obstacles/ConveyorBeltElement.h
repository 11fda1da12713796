#pragma once
// One platform of a conveyor belt, moved by its platform mover so that characters on it ride along.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/MoverController.h"
#include "platform/physics/PhysicsMover.h"

namespace quorvix {

class ConveyorBelt;

class ConveyorBeltElement : public qv::Component, public qv::MoverController {
 public:
  void UpdateMovement(qv::Vec3& goalPosition, qv::Quat& goalRotation, float deltaTime) override;

  qv::Ref<qv::PhysicsMover> Mover;
  qv::Ref<ConveyorBelt> conveyorBelt;
  float speedMove = 5;  // units per second; the belt sets it
  qv::Vec3 _originalPosition{0};
  qv::Quat _originalRotation{1, 0, 0, 0};
  qv::Vec3 originLocalPosition{0};

 protected:
  void Start() override;
};

}  // namespace quorvix
