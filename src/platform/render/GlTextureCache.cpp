/*
 * Keeps one GL texture per texture id and uploads pixels only when the stored revision differs
 * from the texture's. Bind stamps the copy with the frame, and ReleaseUnused deletes copies whose
 * stamp is too old; a later Bind simply uploads them again. Null and empty textures share a white
 * pixel, which leaves a colour multiplied by it unchanged.
 */
#include "platform/render/GlTextureCache.h"

#include <GLES3/gl3.h>

namespace qv {

GlTextureCache::GlTextureCache() {
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  const uint8_t pixel[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [id, entry] : entries) glDeleteTextures(1, &entry.name);
  glDeleteTextures(1, &white);
}

void GlTextureCache::Bind(const Texture* texture, uint64_t frame) {
  glActiveTexture(GL_TEXTURE0);
  if (!texture || texture->Pixels().Empty()) {
    glBindTexture(GL_TEXTURE_2D, white);
    return;
  }
  auto [it, inserted] = entries.try_emplace(texture->Id());
  Entry& entry = it->second;
  entry.lastFrame = frame;
  if (inserted) glGenTextures(1, &entry.name);
  glBindTexture(GL_TEXTURE_2D, entry.name);
  // A new entry holds revision 0, so its first upload relies on the texture's revision not being
  // 0.
  if (entry.revision == texture->Revision()) return;
  entry.revision = texture->Revision();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->Pixels().Pixels().data());
  // The minifying filter reads the smaller levels, which would otherwise keep the old picture.
  glGenerateMipmap(GL_TEXTURE_2D);
  const GLint wrap = texture->Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void GlTextureCache::ReleaseUnused(uint64_t frame, uint64_t unusedFrames) {
  for (auto it = entries.begin(); it != entries.end();) {
    // The subtraction is unsigned, so frame must not be below a stored stamp.
    if (frame - it->second.lastFrame > unusedFrames) {
      glDeleteTextures(1, &it->second.name);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qv
