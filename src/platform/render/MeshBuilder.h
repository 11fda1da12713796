#pragma once
// Collects vertices and triangles, then turns them into a Mesh. Shapes are added in their own
// local frame and can be merged with a transform, so a model made of several primitives is one
// mesh whose sub-meshes are its material slots.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace qv {

class MeshBuilder {
 public:
  uint32_t AddVertex(Vec3 position, Vec3 normal, Vec2 uv);
  // Corners clockwise seen from the front (cross(b - a, c - a) points to the front).
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

  // Everything added from now on belongs to a new material slot; slots are numbered from 0.
  void BeginSubMesh();
  // Adds another builder's geometry moved by transform; mirroring transforms keep faces outward.
  void Append(const MeshBuilder& other, const Mat4& transform = Mat4(1.f));

  uint32_t VertexCount() const { return static_cast<uint32_t>(vertices.size()); }
  std::shared_ptr<Mesh> Build(std::string name) const;

 private:
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<uint32_t> subMeshStarts{0};
};

}  // namespace qv
