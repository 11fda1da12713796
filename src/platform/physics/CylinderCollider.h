/*
 * Keeps the cylinder round under uneven scale by taking the larger of x and z: radius 0.5 at scale
 * (2, 1, 3) becomes 1.5.
 */
#pragma once
#include <algorithm>

#include "platform/physics/Collider.h"

namespace qv {

class CylinderCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;

  ColliderShape Shape(Vec3 scale) const override {
    Vec3 s = glm::abs(scale);
    return ColliderShape::Cylinder(radius * std::max(s.x, s.z), height * s.y);
  }
};

}  // namespace qv
