/*
 * Gives a collider a sphere that stays a sphere under uneven scale: the largest absolute axis
 * scale multiplies the radius, so scale (1, -3, 2) turns 0.5 into 1.5.
 */
#pragma once
#include <algorithm>

#include "platform/physics/Collider.h"

namespace qv {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ColliderShape Shape(Vec3 scale) const override {
    Vec3 s = glm::abs(scale);
    return ColliderShape::Sphere(radius * std::max({s.x, s.y, s.z}));
  }
};

}  // namespace qv
