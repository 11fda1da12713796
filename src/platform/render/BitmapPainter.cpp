/*
 * Each shape method reduces its geometry to a bounding box and a signed distance function, and
 * Cover does the painting for all of them. Cover visits the pixels of that box and turns distance
 * into coverage, which gives the soft edges. Fill alone overwrites pixels without blending.
 */
#include "platform/render/BitmapPainter.h"

#include <algorithm>
#include <cmath>

namespace qv {

void BitmapPainter::Fill(Color color) { std::fill(image.Pixels().begin(), image.Pixels().end(), ToRgba8(color)); }

void BitmapPainter::Cover(Vec2 min, Vec2 max, Color color, const std::function<float(Vec2)>& distance) {
  // The box grows by a pixel so the soft edge outside the shape is not cut off, then is clipped to
  // the image. A shape wholly outside leaves an empty range.
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1)));
  const int x1 = std::min(image.Width() - 1, static_cast<int>(std::ceil(max.x + 1)));
  const int y1 = std::min(image.Height() - 1, static_cast<int>(std::ceil(max.y + 1)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // Sampled at the pixel centre: a centre on the edge gets 0.5, one 0.25 outside gets 0.25,
      // and from half a pixel outside nothing is painted.
      const float coverage = std::clamp(0.5f - distance({x + 0.5f, y + 0.5f}), 0.f, 1.f);
      if (coverage <= 0) continue;
      const float sourceAlpha = color.a * coverage;
      Color under = ToColor(image.At(x, y));
      const float alpha = sourceAlpha + under.a * (1 - sourceAlpha);
      if (alpha <= 0) continue;
      // Weighted by alpha, so painting onto a transparent pixel keeps the paint's own colour.
      const auto mix = [&](float source, float destination) {
        return (source * sourceAlpha + destination * under.a * (1 - sourceAlpha)) / alpha;
      };
      image.At(x, y) = ToRgba8({mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), alpha});
    }
  }
}

void BitmapPainter::Disc(Vec2 centre, float radius, Color color) {
  Cover(centre - Vec2(radius), centre + Vec2(radius), color, [&](Vec2 p) { return glm::length(p - centre) - radius; });
}

void BitmapPainter::Ellipse(Vec2 centre, Vec2 radii, Color color) {
  // Scaled-circle distance, close enough to the true one for a one-pixel edge.
  const float smaller = std::max(1e-3f, std::min(radii.x, radii.y));
  Cover(centre - radii, centre + radii, color, [&](Vec2 p) {
    const Vec2 q = (p - centre) / glm::max(radii, Vec2(1e-3f));
    return (glm::length(q) - 1) * smaller;
  });
}

void BitmapPainter::Ring(Vec2 centre, float radius, float thickness, Color color) {
  const float outer = radius + thickness * 0.5f;
  // Distance to the centre circle of the band, less half the thickness, so both rims get a soft
  // edge.
  Cover(centre - Vec2(outer), centre + Vec2(outer), color,
        [&](Vec2 p) { return std::abs(glm::length(p - centre) - radius) - thickness * 0.5f; });
}

void BitmapPainter::RoundedRect(Vec2 min, Vec2 max, float cornerRadius, Color color) {
  const Vec2 centre = (min + max) * 0.5f;
  const Vec2 half = (max - min) * 0.5f;
  const float radius = std::clamp(cornerRadius, 0.f, std::min(half.x, half.y));
  Cover(min, max, color, [&](Vec2 p) {
    // Folds the point into one quadrant, relative to the centre of the corner arc. Outside that
    // centre the length term rules; inside, the larger component does.
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
  });
}

void BitmapPainter::Line(Vec2 from, Vec2 to, float thickness, Color color) {
  const float half = thickness * 0.5f;
  const Vec2 along = to - from;
  // The floor avoids dividing by zero when both ends coincide; the line then paints as a disc.
  const float lengthSquared = std::max(glm::dot(along, along), 1e-6f);
  Cover(glm::min(from, to) - Vec2(half), glm::max(from, to) + Vec2(half), color, [&](Vec2 p) {
    const float t = std::clamp(glm::dot(p - from, along) / lengthSquared, 0.f, 1.f);
    return glm::length(p - (from + along * t)) - half;
  });
}

}  // namespace qv
