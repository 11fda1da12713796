#pragma once
// A spinning platform or bar that winds up: it holds still while the round is starting, then turns
// about its own up axis ever faster. Characters on it ride along through its platform mover.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/MoverController.h"
#include "platform/physics/PhysicsMover.h"

namespace quorvix {

class RotatorPhysic : public qv::Component, public qv::MoverController {
 public:
  static constexpr float kSpeedUpInterval = 1.5f;  // seconds
  static constexpr float kSpeedUpStep = 1;         // degrees per second

  void UpdateMovement(qv::Vec3& goalPosition, qv::Quat& goalRotation, float deltaTime) override;

  qv::Ref<qv::PhysicsMover> RotatorMover;
  float RotationSpeed = 0;  // degrees per second
  bool BigGuy = false;

 protected:
  void Start() override;

 private:
  qv::Routine SpeedUp();
};

}  // namespace quorvix
