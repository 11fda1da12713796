#pragma once
// Triangle mesh, or with convex set the convex hull of its vertices (needed to move dynamically).
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace qv {

class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;  // local
  std::vector<uint32_t> triangles;
  bool convex = false;

  ColliderShape Shape(Vec3 scale) const override {
    std::vector<Vec3> scaled;
    scaled.reserve(vertices.size());
    for (Vec3 vertex : vertices) scaled.push_back(vertex * scale);
    return convex ? ColliderShape::ConvexHull(std::move(scaled))
                  : ColliderShape::TriangleMesh(std::move(scaled), triangles);
  }
};

}  // namespace qv
