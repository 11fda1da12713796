#pragma once
// Triangle mesh in CPU memory. Renderers upload it on first use and find their copy again by Id(), so
// a mesh can be shared by any number of draw items and outlive or predate any GL context.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Math.h"

namespace qv {

struct Vertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
};

// A range of the index list drawn with one material slot.
struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

// Triangles are wound clockwise seen from the side their normal points to (left-handed world):
// cross(b - a, c - a) points out of the surface.
class Mesh {
 public:
  Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices,
       std::vector<SubMesh> subMeshes = {});

  const std::string& Name() const { return name; }
  uint64_t Id() const { return id; }
  const std::vector<Vertex>& Vertices() const { return vertices; }
  const std::vector<uint32_t>& Indices() const { return indices; }
  // Never empty: a mesh made without sub-meshes has one covering every index.
  const std::vector<SubMesh>& SubMeshes() const { return subMeshes; }
  const Bounds& LocalBounds() const { return bounds; }
  // The planes of the mesh's upright sides, seen from above: per side its outward direction in x
  // and z and its distance from the origin along it. Empty for a round or side-less mesh (more
  // than kMaxOutlineSides directions), which then has no outline to mark.
  static constexpr int kMaxOutlineSides = 8;
  struct OutlineSide {
    Vec2 direction{0};
    float offset = 0;
  };
  const std::vector<OutlineSide>& Outline() const { return outline; }

  // A cheaper stand-in with the same sub-meshes for drawing far away (a bevelled box's plain box),
  // used once the camera is farther than farDistance from the mesh's bounds. None: always this.
  const std::shared_ptr<const Mesh>& FarMesh() const { return farMesh; }
  float FarDistance() const { return farDistance; }
  void SetFarMesh(std::shared_ptr<const Mesh> mesh, float beyond) {
    farMesh = std::move(mesh);
    farDistance = beyond;
  }

 private:
  void FindOutline();

  std::string name;
  uint64_t id;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<SubMesh> subMeshes;
  Bounds bounds;
  std::vector<OutlineSide> outline;
  std::shared_ptr<const Mesh> farMesh;
  float farDistance = 0;
};

}  // namespace qv
