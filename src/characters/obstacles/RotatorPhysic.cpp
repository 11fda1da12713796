/*
 * Gives the platform mover a new goal rotation on each movement update, while a separate routine
 * raises the speed that those updates read.
 */
#include "characters/obstacles/RotatorPhysic.h"

#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(RotatorPhysic, fields.Add("RotationSpeed", &RotatorPhysic::RotationSpeed)
                                .Add("BigGuy", &RotatorPhysic::BigGuy));

void RotatorPhysic::Start() {
  RotatorMover = GetComponent<qv::PhysicsMover>();
  if (RotatorMover) RotatorMover->SetController(this);
  StartRoutine(SpeedUp());
}

qv::Routine RotatorPhysic::SpeedUp() {
  while (true) {
    co_await qv::WaitSeconds{kSpeedUpInterval};
    RotationSpeed += kSpeedUpStep;
  }
}

void RotatorPhysic::UpdateMovement(qv::Vec3&, qv::Quat& goalRotation, float deltaTime) {
  // SpeedUp does not wait for the round, so a 3 s hold already adds about 2 degrees per second.
  if (RoundStarting()) return;
  qv::Vec3 ownUp = goalRotation * qv::axis::up;
  goalRotation = qv::AngleAxis(RotationSpeed * deltaTime, ownUp) * goalRotation;
}

}  // namespace quorvix
