#include "ui/TwinkleImages.h"

#include <random>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace quorvix {

QV_COMPONENT(TwinkleImages);

// A generator of its own, from the run's seed: decoration must not shift the draws that decide
// the matches of a seeded run.
void TwinkleImages::Start() {
  std::mt19937 sparkle(qv::Random::seed());
  const auto range = [&sparkle](float low, float high) {
    return low + (high - low) * static_cast<float>(qv::Random::Below(sparkle, 1u << 24)) / static_cast<float>(1u << 24);
  };
  for (qv::Image* image : gameObject().GetComponentsInChildren<qv::Image>(true)) {
    if (&image->gameObject() == &gameObject()) continue;
    image->color = image->color.WithAlpha(range(0.1f, 0.7f));
    const float bright = range(0.85f, 1.f);
    const float seconds = range(0.35f, 1.f);
    const float delay = range(0.f, 0.3f);
    qv::UiTweens::Fade(*image, bright, seconds).SetDelay(delay).SetLoops(-1, qv::LoopType::Yoyo);
  }
}

}  // namespace quorvix
