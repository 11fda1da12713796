#pragma once
// Decoration: turns by a fixed step every physics step, so its speed does not follow the frame rate.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace quorvix {

class Rotator : public qv::Component {
 public:
  qv::Vec3 rotation{0};  // Euler degrees per physics step, about the object's own axes

 protected:
  void FixedUpdate() override;
};

}  // namespace quorvix
