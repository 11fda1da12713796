#pragma once
// How each kind of tweened value moves between its start (progress 0) and end (progress 1).
// Progress may leave 0..1 (Back, Elastic), so blends extrapolate; 0 and 1 give the exact ends.
#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace qv {

template <typename T>
T BlendTweenValue(const T& start, const T& end, float progress) {
  if (progress == 0) return start;
  if (progress == 1) return end;
  return start + (end - start) * progress;
}

template <>
inline int BlendTweenValue(const int& start, const int& end, float progress) {
  return RoundToInt(static_cast<float>(start + (static_cast<double>(end) - start) * progress));
}

template <>
inline Quat BlendTweenValue(const Quat& start, const Quat& end, float progress) {
  if (progress == 0) return start;
  if (progress == 1) return end;
  return SlerpUnclamped(start, end, progress);
}

template <>
inline Color BlendTweenValue(const Color& start, const Color& end, float progress) {
  if (progress == 0) return start;
  if (progress == 1) return end;
  return {start.r + (end.r - start.r) * progress, start.g + (end.g - start.g) * progress,
          start.b + (end.b - start.b) * progress, start.a + (end.a - start.a) * progress};
}

}  // namespace qv
