#pragma once
// Upright capsule (along the object's y axis). A MotorDriver on the same object uses it as the
// character's capsule.
#include <algorithm>

#include "platform/physics/Collider.h"

namespace qv {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;  // total, caps included

  ColliderShape Shape(Vec3 scale) const override {
    Vec3 s = glm::abs(scale);
    return ColliderShape::Capsule(radius * std::max(s.x, s.z), height * s.y);
  }
};

}  // namespace qv
