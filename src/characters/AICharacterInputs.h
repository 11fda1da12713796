#pragma once
// What a brain asks of its bot controller for the coming physics steps.
#include "platform/math/Math.h"

namespace quorvix {

struct AICharacterInputs {
  qv::Vec3 MoveVector{0};  // world space; its length (0..1) scales the target speed
  qv::Vec3 LookVector{0};
  bool StartJump = false;  // one-shot: cleared by the controller when it takes the request
};

}  // namespace quorvix
