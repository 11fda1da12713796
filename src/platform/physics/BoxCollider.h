#pragma once
#include "platform/physics/Collider.h"

namespace qv {

class BoxCollider : public Collider {
 public:
  Vec3 size{1};  // local, before the object's scale

  ColliderShape Shape(Vec3 scale) const override { return ColliderShape::Box(glm::abs(size * scale) * 0.5f); }
};

}  // namespace qv
