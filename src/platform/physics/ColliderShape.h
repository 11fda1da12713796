#pragma once
// Geometry of a collider in its own space, centred on the body's position. Sizes in metres.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace qv {

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Cylinder, ConvexHull, TriangleMesh };

  Kind kind = Kind::Box;
  Vec3 halfExtents{0.5f};           // box and cylinder (cylinder: radius in x, half height in y)
  float radius = 0.5f;              // sphere and capsule
  float height = 2.f;               // capsule, total along y including both caps
  std::vector<Vec3> points;         // convex hull points, or mesh vertices
  std::vector<uint32_t> triangles;  // mesh: three vertex indices per triangle

  static ColliderShape Box(Vec3 halfExtents);
  static ColliderShape Sphere(float radius);
  static ColliderShape Capsule(float radius, float height);
  static ColliderShape Cylinder(float radius, float height);
  static ColliderShape ConvexHull(std::vector<Vec3> points);
  static ColliderShape TriangleMesh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles);
};

}  // namespace qv
