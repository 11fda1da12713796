/*
 * Makes primitive meshes on demand and keeps each one under a text key built from the shape's name
 * and parameters. Most shape methods format a key and pass Find a callback that fills a
 * MeshBuilder, which runs only on a miss. Box does its own lookup, because it has to attach a far
 * mesh before the new mesh is stored as const. Nothing here removes an entry, so a mesh lives at
 * least as long as the cache.
 */
#include "platform/render/MeshCache.h"

#include <iomanip>
#include <sstream>

#include "platform/render/Shapes.h"

namespace qv {
namespace {

// Joins the shape name and the values with spaces: a ring of radii 1 and 2, height 0.5 and 48
// segments gives "Ring 1 2 0.5 48". The leading name keeps a cone and a cylinder with equal
// numbers apart.
template <typename... Values>
std::string Key(const char* shape, const Values&... values) {
  std::ostringstream key;
  key << std::setprecision(9) << shape;  // every float digit, so near sizes stay apart
  ((key << ' ' << values), ...);
  return key.str();
}

}  // namespace

// The callback finishes before Find returns, so the callers' lambdas may capture their arguments
// by reference. The key also becomes the mesh's name.
std::shared_ptr<const Mesh> MeshCache::Find(const std::string& key, const std::function<void(MeshBuilder&)>& build) {
  auto found = meshes.find(key);
  if (found != meshes.end()) return found->second;
  MeshBuilder builder;
  build(builder);
  auto mesh = builder.Build(key);
  meshes.emplace(key, mesh);
  return mesh;
}

// A bevel of radius r spans about a pixel at 720 lines once the camera is some 250 r away.
constexpr float kBevelVisibleFor = 250;

std::shared_ptr<const Mesh> MeshCache::Box(Vec3 size, float bevelRadius) {
  const std::string key = Key("Box", size.x, size.y, size.z, bevelRadius);
  if (auto found = meshes.find(key); found != meshes.end()) return found->second;
  MeshBuilder builder;
  shapes::Box(builder, size, bevelRadius);
  auto mesh = builder.Build(key);
  // The nested call has radius 0 and so skips this line, which ends the recursion after one step;
  // it also leaves the plain box cached for direct requests. A bevel of 0.02 switches beyond 0.02
  // * 250 = 5 units.
  if (bevelRadius > 0) mesh->SetFarMesh(Box(size), bevelRadius * kBevelVisibleFor);
  meshes.emplace(key, mesh);
  return mesh;
}

std::shared_ptr<const Mesh> MeshCache::Sphere(float radius, int segments, int rings) {
  return Find(Key("Sphere", radius, segments, rings),
              [&](MeshBuilder& b) { shapes::Sphere(b, radius, segments, rings); });
}

std::shared_ptr<const Mesh> MeshCache::Capsule(float radius, float height, int segments) {
  return Find(Key("Capsule", radius, height, segments),
              [&](MeshBuilder& b) { shapes::Capsule(b, radius, height, segments); });
}

std::shared_ptr<const Mesh> MeshCache::Cylinder(float radius, float height, int segments) {
  return Find(Key("Cylinder", radius, height, segments),
              [&](MeshBuilder& b) { shapes::Cylinder(b, radius, height, segments); });
}

std::shared_ptr<const Mesh> MeshCache::Cone(float radius, float height, int segments) {
  return Find(Key("Cone", radius, height, segments),
              [&](MeshBuilder& b) { shapes::Cone(b, radius, height, segments); });
}

std::shared_ptr<const Mesh> MeshCache::HexagonPrism(float radius, float height) {
  return Find(Key("HexagonPrism", radius, height), [&](MeshBuilder& b) { shapes::HexagonPrism(b, radius, height); });
}

std::shared_ptr<const Mesh> MeshCache::Ring(float innerRadius, float outerRadius, float height, int segments) {
  return Find(Key("Ring", innerRadius, outerRadius, height, segments),
              [&](MeshBuilder& b) { shapes::Ring(b, innerRadius, outerRadius, height, segments); });
}

std::shared_ptr<const Mesh> MeshCache::Plane(Vec2 size, int subdivisions) {
  return Find(Key("Plane", size.x, size.y, subdivisions),
              [&](MeshBuilder& b) { shapes::Plane(b, size, subdivisions); });
}

}  // namespace qv
