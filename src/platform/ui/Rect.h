#pragma once
#include <algorithm>

#include "platform/math/Math.h"

namespace qv {

// An axis-aligned rectangle; on screen in pixels with the origin bottom-left, y up.
struct Rect {
  Vec2 min{0};
  Vec2 size{0};

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
  }
  // The overlap, of zero size when there is none.
  Rect Intersect(const Rect& other) const {
    Vec2 low = glm::max(min, other.min);
    Vec2 high = glm::max(low, glm::min(max(), other.max()));
    return {low, high - low};
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace qv
