#pragma once
// The player's controls of one frame, as ExamplePlayer hands them to the CharacterController.
#include "platform/math/Math.h"

namespace quorvix {

struct PlayerCharacterInputs {
  float MoveAxisForward = 0;  // joystick vertical axis
  float MoveAxisRight = 0;    // joystick horizontal axis
  qv::Quat CameraRotation = qv::kIdentity;
  bool JumpDown = false;
};

}  // namespace quorvix
