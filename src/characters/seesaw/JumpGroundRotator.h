#pragma once
// A turning part of the Jump Club platform: once the round runs it turns about the world up axis at a
// steady speed. Characters standing on it ride along, since the motor follows moving ground.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"

namespace quorvix {

class JumpGroundRotator : public qv::Component {
 public:
  float rotationSpeed = 0;  // degrees per second
  qv::Ref<qv::Rigidbody> rgdBody;
  qv::Vec3 m_EulerAngleVelocity{0};

 protected:
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace quorvix
