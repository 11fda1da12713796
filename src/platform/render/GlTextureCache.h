#pragma once
// GPU copies of textures, found by texture id and uploaded again when the texture's revision
// moves on. Unused copies are released like meshes (see GlMeshCache).
#include <cstdint>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace qv {

class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // Binds the texture (a plain white one for null) to texture unit 0.
  void Bind(const Texture* texture, uint64_t frame);
  void ReleaseUnused(uint64_t frame, uint64_t unusedFrames);

 private:
  struct Entry {
    unsigned name = 0;
    uint64_t revision = 0;
    uint64_t lastFrame = 0;
  };

  std::unordered_map<uint64_t, Entry> entries;
  unsigned white = 0;
};

}  // namespace qv
