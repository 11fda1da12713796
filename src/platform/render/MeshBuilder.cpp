/*
 * Gathers vertices and triangles in growing lists and copies them into a Mesh. Vertices go in
 * before the triangles that use them, since corners are named by the index AddVertex returned.
 * Material slots are kept as start positions in the index list, which Build turns into ranges.
 */
#include "platform/render/MeshBuilder.h"

namespace qv {

uint32_t MeshBuilder::AddVertex(Vec3 position, Vec3 normal, Vec2 uv) {
  vertices.push_back({position, normal, uv});
  return static_cast<uint32_t>(vertices.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

void MeshBuilder::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

// A slot that is still empty is reused, so a call before the first triangle keeps slot 0.
void MeshBuilder::BeginSubMesh() {
  if (subMeshStarts.back() == indices.size()) return;
  subMeshStarts.push_back(static_cast<uint32_t>(indices.size()));
}

// The other builder's slots are not carried over: its triangles all join the current slot here.
void MeshBuilder::Append(const MeshBuilder& other, const Mat4& transform) {
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scale; it needs an
  // invertible transform.
  const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(transform)));
  const bool mirrored = glm::determinant(Mat3(transform)) < 0;
  const uint32_t base = VertexCount();
  for (const Vertex& v : other.vertices) {
    AddVertex(Vec3(transform * Vec4(v.position, 1.f)), Normalized(normalMatrix * v.normal), v.uv);
  }
  for (size_t i = 0; i < other.indices.size(); i += 3) {
    const uint32_t a = base + other.indices[i], b = base + other.indices[i + 1], c = base + other.indices[i + 2];
    // A scale of (-1, 1, 1) has determinant -1 and reverses the winding, so two corners are
    // swapped to restore it.
    if (mirrored) {
      AddTriangle(a, c, b);
    } else {
      AddTriangle(a, b, c);
    }
  }
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
  std::vector<SubMesh> subMeshes;
  for (size_t i = 0; i < subMeshStarts.size(); ++i) {
    // Starts {0, 36} with 60 indices give the ranges (0, 36) and (36, 24).
    const uint32_t end = i + 1 < subMeshStarts.size() ? subMeshStarts[i + 1] : static_cast<uint32_t>(indices.size());
    subMeshes.push_back({subMeshStarts[i], end - subMeshStarts[i]});
  }
  return std::make_shared<Mesh>(std::move(name), vertices, indices, std::move(subMeshes));
}

}  // namespace qv
