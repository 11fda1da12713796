/*
 * SetImage swaps the pixels under the same id and raises the revision that renderers compare.
 */
#include "platform/render/Texture.h"

#include <atomic>

namespace qv {
namespace {
// Atomic, so textures constructed on different threads get distinct ids.
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(std::string name, Bitmap image, TextureWrap wrap)
    : name(std::move(name)), id(nextTextureId++), image(std::move(image)), wrap(wrap) {}

void Texture::SetImage(Bitmap newImage) {
  image = std::move(newImage);
  ++revision;
}

}  // namespace qv
