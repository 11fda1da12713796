/*
 * Maps a progress t to an eased value and converts eases to and from their names. Evaluate settles
 * the two ends itself and then picks one formula, with the power and bounce families going through
 * the helpers above it. An InOut curve runs its In shape at half size up to 0.5 and its Out shape
 * after that. The name functions rely on position: an entry's index in kNames is the number of its
 * enumerator.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/engine/ComponentRegistry.h"

namespace qv {

// These names are repeated in kNames, so a new ease has to be entered in both and given a case in
// Evaluate.
QV_ENUM(Ease, {"Unset", Ease::Unset}, {"Linear", Ease::Linear}, {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint}, {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo}, {"InCirc", Ease::InCirc}, {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc}, {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce});

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// With this value InBack dips to about -0.1, near t = 0.42, before it rises.
constexpr float kBackOvershoot = 1.70158f;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Power(float t, int exponent) {
  float result = 1;
  for (int i = 0; i < exponent; ++i) result *= t;
  return result;
}

float OutPower(float t, int exponent) { return 1 - Power(1 - t, exponent); }
// The factor 2^(exponent-1) brings the first half to exactly 0.5 at the middle, where the second
// begins. With exponent 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 =
// 0.875.
float InOutPower(float t, int exponent) {
  return t < 0.5f ? Power(2.f, exponent - 1) * Power(t, exponent) : 1 - Power(-2 * t + 2, exponent) / 2;
}

// The order must follow the enumerators' values, because ParseEase turns an index straight into an
// Ease.
constexpr std::array<std::string_view, 32> kNames = {
    "Unset",     "Linear",     "InSine",       "OutSine",  "InOutSine",  "InQuad",     "OutQuad",
    "InOutQuad", "InCubic",    "OutCubic",     "InOutCubic", "InQuart",  "OutQuart",   "InOutQuart",
    "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",    "InOutExpo",  "InCirc",
    "OutCirc",   "InOutCirc",  "InBack",       "OutBack",  "InOutBack",  "InElastic",  "OutElastic",
    "InOutElastic", "InBounce", "OutBounce",   "InOutBounce"};
// Catches a changed count, not two names that have been swapped.
static_assert(static_cast<int>(Ease::InOutBounce) + 1 == static_cast<int>(kNames.size()));

}  // namespace

// Input outside 0 to 1 is clamped, but results may leave that range: the Back and Elastic curves
// overshoot.
float Evaluate(Ease ease, float t) {
  // Exact ends matter to the exponential curves: InExpo's formula would give 2^-10, about 0.001,
  // at t = 0. The clamp also keeps the square roots of the Circ curves from going negative.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return Power(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return Power(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return Power(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return Power(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack: return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
    }
    // The larger overshoot `c` makes up for each half being drawn at half height. Both halves give
    // 0.5 at the middle.
    case Ease::InOutBack: {
      constexpr float c = kBackOvershoot * 1.525f;
      return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    // A sine with a period of 0.3 in t, swelling as the power of two grows towards 1.
    case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    // Both halves share one wave with a period of 0.225; the power of two peaks in the middle and
    // fades to either side.
    case Ease::InOutElastic: {
      float wave = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
      return t < 0.5f ? -(std::exp2(20 * t - 10) * wave) / 2 : (std::exp2(-20 * t + 10) * wave) / 2 + 1;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half squeezes a full bounce into half the time and height: t = 0.25 gives (1 - 0.7656)
    // / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that matches no enumerator, which then runs linearly.
  return t;
}

// Matches case exactly and leaves `ease` untouched when the name is unknown, so a caller can
// preset a fallback.
bool ParseEase(std::string_view name, Ease& ease) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) {
      ease = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

// A negative value becomes a huge index in the cast, so it too yields an empty view. The views
// point to literals and stay valid.
std::string_view EaseName(Ease ease) {
  auto index = static_cast<size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view();
}

}  // namespace qv
