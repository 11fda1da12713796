/*
 * Builds a mesh and checks it on the way: whole triangles, indices within the vertices, sub-meshes
 * within the index list. A failed check throws, so no mesh results.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include <stdexcept>

namespace qv {
namespace {
std::atomic<uint64_t> nextMeshId{1};
}

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices,
           std::vector<SubMesh> subMeshes)
    : name(std::move(name)),
      id(nextMeshId++),
      vertices(std::move(vertices)),
      indices(std::move(indices)),
      subMeshes(std::move(subMeshes)) {
  // The parameters share the members' names and have been moved from, so the checks must go
  // through this.
  if (this->indices.size() % 3 != 0) throw std::invalid_argument("mesh index count is not a multiple of 3");
  for (uint32_t index : this->indices) {
    if (index >= this->vertices.size()) throw std::out_of_range("mesh index beyond its vertices");
  }
  // A mesh given no sub-meshes gets one covering all indices.
  if (this->subMeshes.empty()) this->subMeshes.push_back({0, static_cast<uint32_t>(this->indices.size())});
  for (const SubMesh& sub : this->subMeshes) {
    if (sub.indexStart + sub.indexCount > this->indices.size() || sub.indexCount % 3 != 0) {
      throw std::out_of_range("sub-mesh outside the index list");
    }
  }
  // Without vertices the bounds keep their initial value.
  if (!this->vertices.empty()) {
    Vec3 min = this->vertices[0].position;
    Vec3 max = min;
    for (const Vertex& v : this->vertices) {
      min = glm::min(min, v.position);
      max = glm::max(max, v.position);
    }
    bounds = Bounds::FromMinMax(min, max);
  }
}

}  // namespace qv
