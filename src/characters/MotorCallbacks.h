#pragma once
// What every character controller, bot or player, offers: the motor's physics-step callbacks and
// the operations character spawning uses on any character (SetStartPosition, SetStartRotation,
// SetIndex, GetIndex, from CharacterSpawning).
#include "core/CharacterSpawning.h"
#include "platform/physics/MotorDriverCallbacks.h"

namespace quorvix {

// The spawner finds a character's controller through CharacterSpawning.
class MotorCallbacks : public qv::MotorDriverCallbacks, public CharacterSpawning {
 public:
  // Registers the controller with its motor.
  virtual void EnsureSetter() = 0;
};

}  // namespace quorvix
