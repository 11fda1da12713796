#pragma once
// The standard easing set: each maps normalised time 0..1 to progress, exactly 0 at 0 and 1 at 1
// (Back and Elastic overshoot in between). Times outside 0..1 are clamped.
#include <string_view>

namespace qv {

enum class Ease {
  Unset,  // a tween resolves it to its custom curve or the service default; as a function it is linear
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

float Evaluate(Ease ease, float t);

// Scene files name eases as the enum does ("OutCubic"); false for an unknown name.
bool ParseEase(std::string_view name, Ease& ease);
std::string_view EaseName(Ease ease);

}  // namespace qv
