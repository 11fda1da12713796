#pragma once
// Draws a face into a transparent RGBA picture: u from left to right, rows from the top, as the
// face plate of the character models maps it. Transparent pixels let the head's colour through.
#include "platform/render/Bitmap.h"
#include "profile/FaceStyle.h"

namespace quorvix {

class FacePainter {
 public:
  static constexpr int kDefaultSize = 128;

  static qv::Bitmap Paint(const FaceStyle& style, int size = kDefaultSize);
};

}  // namespace quorvix
