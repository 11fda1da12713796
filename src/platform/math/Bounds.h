#pragma once
#include "platform/math/Math.h"

namespace qv {

// Axis-aligned box given by its centre and half size.
struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};

  Bounds() = default;
  Bounds(Vec3 center, Vec3 size) : center(center), extents(size * 0.5f) {}
  static Bounds FromMinMax(Vec3 min, Vec3 max);

  Vec3 Size() const { return extents * 2.f; }
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  bool Contains(Vec3 point) const;  // faces included
  bool Intersects(const Bounds& other) const;
  Vec3 ClosestPoint(Vec3 point) const;
  void Encapsulate(Vec3 point);
  void Encapsulate(const Bounds& other);
  void Expand(float amount);  // grows the size (not the extents) by amount on every axis
};

}  // namespace qv
