#pragma once
// Drives a platform mover: each physics step it receives the mover's current pose in
// goalPosition and goalRotation and changes them to where the platform must be after the step.
#include "platform/math/Math.h"

namespace qv {

class MoverController {
 public:
  virtual ~MoverController() = default;
  virtual void UpdateMovement(Vec3& goalPosition, Quat& goalRotation, float deltaTime) = 0;
};

}  // namespace qv
