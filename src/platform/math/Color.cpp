/*
 * Blends two colours component by component, alpha included and without premultiplying.
 */
#include "platform/math/Color.h"

namespace qv {

Color Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace qv
