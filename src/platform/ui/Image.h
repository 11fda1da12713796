#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace qv {

// A rectangle in a colour, optionally showing a sprite (named; the renderer resolves the name).
// A fill shows only part of it: from the left edge (Horizontal) or clockwise from the top
// (Radial360), fillAmount being the shown fraction. Rounded corners are drawn by the renderer,
// so buttons and panels need no sprite.
class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Radial360 };

  std::string sprite;  // empty: a plain colour
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  float cornerRadius = 0;  // canvas units, scaled with the canvas
};

}  // namespace qv
