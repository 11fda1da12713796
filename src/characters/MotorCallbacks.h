#pragma once
// What every character controller, bot or player, offers: the motor's physics-step callbacks and
// the operations character spawning uses on any character.
#include "platform/math/Math.h"
#include "platform/physics/MotorDriverCallbacks.h"

namespace quorvix {

class MotorCallbacks : public qv::MotorDriverCallbacks {
 public:
  virtual void SetStartPosition(qv::Vec3 position) = 0;
  virtual void SetStartRotation(qv::Quat rotation) = 0;
  // Registers the controller with its motor.
  virtual void EnsureSetter() = 0;
  virtual void SetIndex(int index) = 0;
  virtual int GetIndex() = 0;
};

}  // namespace quorvix
