#pragma once
// Anti-aliased shapes painted into an Bitmap: how faces, memory pictures, icons and flags are drawn
// without any picture files. Pixels are addressed from the top-left, y down; pixel (x, y) covers
// [x, x + 1) x [y, y + 1). Shapes are laid over what is there (source-over blending).
#include <functional>

#include "platform/math/Color.h"
#include "platform/render/Bitmap.h"

namespace qv {

class BitmapPainter {
 public:
  explicit BitmapPainter(Bitmap& target) : image(target) {}

  void Fill(Color color);  // replaces every pixel
  void Disc(Vec2 centre, float radius, Color color);
  void Ellipse(Vec2 centre, Vec2 radii, Color color);
  void Ring(Vec2 centre, float radius, float thickness, Color color);
  void RoundedRect(Vec2 min, Vec2 max, float cornerRadius, Color color);
  void Line(Vec2 from, Vec2 to, float thickness, Color color);  // round ends

 private:
  // distance: signed distance in pixels from a point to the shape's edge, negative inside.
  void Cover(Vec2 min, Vec2 max, Color color, const std::function<float(Vec2)>& distance);

  Bitmap& image;
};

}  // namespace qv
