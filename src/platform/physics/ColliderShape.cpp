/*
 * Builds shapes by kind: each factory fills the fields its kind uses and leaves the others at
 * their defaults, so read kind before any size.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>

namespace qv {

ColliderShape ColliderShape::Box(Vec3 halfExtents) {
  ColliderShape shape;
  shape.kind = Kind::Box;
  shape.halfExtents = halfExtents;
  return shape;
}

ColliderShape ColliderShape::Sphere(float radius) {
  ColliderShape shape;
  shape.kind = Kind::Sphere;
  shape.radius = radius;
  return shape;
}

// The height includes both caps, so it cannot be less than the diameter: radius 0.5 with height
// 0.6 becomes height 1, a sphere.
ColliderShape ColliderShape::Capsule(float radius, float height) {
  ColliderShape shape;
  shape.kind = Kind::Capsule;
  shape.radius = radius;
  shape.height = std::max(height, 2.f * radius);
  return shape;
}

// Sizes go into halfExtents, not radius and height: radius 0.3 and height 2 give (0.3, 1, 0.3).
ColliderShape ColliderShape::Cylinder(float radius, float height) {
  ColliderShape shape;
  shape.kind = Kind::Cylinder;
  shape.halfExtents = Vec3(radius, height * 0.5f, radius);
  return shape;
}

ColliderShape ColliderShape::ConvexHull(std::vector<Vec3> points) {
  ColliderShape shape;
  shape.kind = Kind::ConvexHull;
  shape.points = std::move(points);
  return shape;
}

ColliderShape ColliderShape::TriangleMesh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles) {
  ColliderShape shape;
  shape.kind = Kind::TriangleMesh;
  shape.points = std::move(vertices);
  shape.triangles = std::move(triangles);
  return shape;
}

}  // namespace qv
