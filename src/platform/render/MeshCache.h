#pragma once
// Shared procedural meshes: asking twice with the same parameters gives the same mesh, so scenes
// with hundreds of equal tiles upload their geometry once.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace qv {

class MeshCache {
 public:
  // A bevelled box brings its plain box as its far mesh.
  std::shared_ptr<const Mesh> Box(Vec3 size, float bevelRadius = 0);
  std::shared_ptr<const Mesh> Sphere(float radius, int segments = 24, int rings = 16);
  std::shared_ptr<const Mesh> Capsule(float radius, float height, int segments = 24);
  std::shared_ptr<const Mesh> Cylinder(float radius, float height, int segments = 24);
  std::shared_ptr<const Mesh> Cone(float radius, float height, int segments = 24);
  std::shared_ptr<const Mesh> HexagonPrism(float radius, float height);
  std::shared_ptr<const Mesh> Ring(float innerRadius, float outerRadius, float height, int segments = 48);
  std::shared_ptr<const Mesh> Plane(Vec2 size, int subdivisions = 1);

  size_t Size() const { return meshes.size(); }

 private:
  std::shared_ptr<const Mesh> Find(const std::string& key, const std::function<void(MeshBuilder&)>& build);

  std::map<std::string, std::shared_ptr<const Mesh>> meshes;
};

}  // namespace qv
