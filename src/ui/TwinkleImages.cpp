/*
 * Gives each image below the object an endless fade back and forth between a random dim alpha of
 * 0.1 to 0.7 and a bright one of 0.85 to 1.
 */
#include "ui/TwinkleImages.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace quorvix {

QV_COMPONENT(TwinkleImages);

void TwinkleImages::Start() {
  for (qv::Image* image : gameObject().GetComponentsInChildren<qv::Image>(true)) {
    // The search also returns this object's own image, which stays steady.
    if (&image->gameObject() == &gameObject()) continue;
    image->color = image->color.WithAlpha(qv::Random::Range(0.1f, 0.7f));
    const float bright = qv::Random::Range(0.85f, 1.f);
    const float seconds = qv::Random::Range(0.35f, 1.f);
    const float delay = qv::Random::Range(0.f, 0.3f);
    qv::UiTweens::Fade(*image, bright, seconds).SetDelay(delay).SetLoops(-1, qv::LoopType::Yoyo);
  }
}

}  // namespace quorvix
