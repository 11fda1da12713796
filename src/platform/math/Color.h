/*
 * Defines a plain float colour value with conversions, blending and a few named constants.
 */
#pragma once
#include "platform/math/Math.h"

namespace qv {

// Linear colour with alpha, components 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  // Divides by 255 with no clamping or gamma conversion: 51 becomes 0.2.
  static constexpr Color Rgb255(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Vec4 ToVec4() const { return {r, g, b, a}; }
  // Compares floats exactly, with no tolerance.
  bool operator==(const Color&) const = default;
};

Color Lerp(Color a, Color b, float t);  // t clamped to 0..1

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
// Green is 235/255 and blue 4/255, not a pure {1, 1, 0}.
inline constexpr Color yellow{1, 0.92156863f, 0.015686275f, 1};
}  // namespace colors

}  // namespace qv
