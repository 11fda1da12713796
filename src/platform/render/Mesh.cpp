/*
 * Builds an indexed triangle mesh, checking its indices and sub-mesh ranges once in the
 * constructor, which throws on bad ones. It then derives the bounds and lets FindOutline collect
 * the upright sides that the renderer uses for edge bands.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace qv {
namespace {
// Atomic so that meshes made on different threads get distinct ids, which GPU copies are looked up
// by.
std::atomic<uint64_t> nextMeshId{1};
}

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices,
           std::vector<SubMesh> subMeshes)
    : name(std::move(name)),
      id(nextMeshId++),
      vertices(std::move(vertices)),
      indices(std::move(indices)),
      subMeshes(std::move(subMeshes)) {
  // The parameters hide the members of the same name and have been moved from, so the body must go
  // through this.
  if (this->indices.size() % 3 != 0) throw std::invalid_argument("mesh index count is not a multiple of 3");
  for (uint32_t index : this->indices) {
    if (index >= this->vertices.size()) throw std::out_of_range("mesh index beyond its vertices");
  }
  if (this->subMeshes.empty()) this->subMeshes.push_back({0, static_cast<uint32_t>(this->indices.size())});
  for (const SubMesh& sub : this->subMeshes) {
    if (sub.indexStart + sub.indexCount > this->indices.size() || sub.indexCount % 3 != 0) {
      throw std::out_of_range("sub-mesh outside the index list");
    }
  }
  if (!this->vertices.empty()) {
    Vec3 min = this->vertices[0].position;
    Vec3 max = min;
    for (const Vertex& v : this->vertices) {
      min = glm::min(min, v.position);
      max = glm::max(max, v.position);
    }
    bounds = Bounds::FromMinMax(min, max);
  }
  FindOutline();
}

// The sides are the upright directions that carry a good share of the upright faces' area, so that
// the narrow rounding of a bevelled box's corners does not count as sides of its own.
void Mesh::FindOutline() {
  struct Candidate {
    OutlineSide side;
    float area;
  };
  std::vector<Candidate> candidates;
  float uprightArea = 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec3& a = vertices[indices[i]].position;
    const Vec3& b = vertices[indices[i + 1]].position;
    const Vec3& c = vertices[indices[i + 2]].position;
    const Vec3 cross = glm::cross(b - a, c - a);
    const float twiceArea = glm::length(cross);
    // Skips degenerate triangles and those whose normal tilts more than about 0.06 degrees from
    // horizontal.
    if (twiceArea <= 0 || std::abs(cross.y) > 1e-3f * twiceArea) continue;
    const Vec2 direction = glm::normalize(Vec2(cross.x, cross.z));
    const float offset = std::max({glm::dot(direction, Vec2(a.x, a.z)), glm::dot(direction, Vec2(b.x, b.z)),
                                   glm::dot(direction, Vec2(c.x, c.z))});
    auto known = std::find_if(candidates.begin(), candidates.end(),
                              [&](const Candidate& k) { return glm::dot(k.side.direction, direction) > 0.9999f; });
    // Directions within about 0.8 degrees count as one side, which keeps the farthest offset:
    // walls facing +x at x = 0.3 and 0.5 give one side at 0.5.
    if (known == candidates.end()) {
      candidates.push_back({{direction, offset}, twiceArea});
    } else {
      known->side.offset = std::max(known->side.offset, offset);
      known->area += twiceArea;
    }
    uprightArea += twiceArea;
  }
  for (const Candidate& candidate : candidates) {
    // Both areas are doubled, so the ratio holds. A plain cube's sides have 25 percent each;
    // twelve equal sides have about 8 and none qualifies.
    if (candidate.area >= 0.1f * uprightArea) outline.push_back(candidate.side);
  }
  // Too many sides leave no outline rather than a partial one.
  if (static_cast<int>(outline.size()) > kMaxOutlineSides) outline.clear();
}

}  // namespace qv
