#pragma once
// A picture for materials, particles and the interface, held in CPU memory. Renderers upload it on
// first use and again whenever Revision() changes, so painting into it later (a face changing
// expression) is just SetImage.
#include <cstdint>
#include <string>

#include "platform/render/Bitmap.h"

namespace qv {

enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  Texture(std::string name, Bitmap image, TextureWrap wrap = TextureWrap::Clamp);

  const std::string& Name() const { return name; }
  uint64_t Id() const { return id; }
  uint64_t Revision() const { return revision; }
  const Bitmap& Pixels() const { return image; }
  int Width() const { return image.Width(); }
  int Height() const { return image.Height(); }
  TextureWrap Wrap() const { return wrap; }

  void SetImage(Bitmap newImage);

 private:
  std::string name;
  uint64_t id;
  uint64_t revision = 1;
  Bitmap image;
  TextureWrap wrap;
};

}  // namespace qv
