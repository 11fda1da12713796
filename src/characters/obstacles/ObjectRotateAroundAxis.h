#pragma once
// A steady spinner: it starts at beginAngle and turns about its axis at a constant speed.
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/math/Math.h"

namespace quorvix {

class ObjectRotateAroundAxis : public qv::Component {
 public:
  qv::Vec3 beginAngle{0};  // Euler degrees, local or world as `space`
  qv::Vec3 axis = qv::axis::up;
  float speed = 60;  // degrees per second
  qv::Space space = qv::Space::Self;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace quorvix
