#pragma once
// GPU copies of meshes, found by mesh id. Copies not drawn for a while are released, so meshes
// that were destroyed on the CPU side do not keep GPU memory; one drawn again is uploaded again.
#include <cstdint>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace qv {

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // Binds the mesh's vertex array, uploading it first when needed. Its per-instance attributes
  // (model matrix and colour) step once per instance; the renderer points them into its instance
  // buffer before each draw.
  void Bind(const Mesh& mesh, uint64_t frame);
  void ReleaseUnused(uint64_t frame, uint64_t unusedFrames);
  size_t Size() const { return entries.size(); }

 private:
  struct Entry {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    uint64_t lastFrame = 0;
  };
  static void Release(Entry& entry);

  std::unordered_map<uint64_t, Entry> entries;
};

}  // namespace qv
