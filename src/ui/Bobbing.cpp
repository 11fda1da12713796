#include "ui/Bobbing.h"

#include <cmath>
#include <numbers>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace quorvix {

QV_COMPONENT(Bobbing, fields.Add("height", &Bobbing::height)
                         .Add("period", &Bobbing::period)
                         .Add("phase", &Bobbing::phase)
                         .Add("stretch", &Bobbing::stretch));

void Bobbing::Awake() {
  start = transform().localPosition();
  startScale = transform().localScale();
}

// Only what moves is written, so a figure that breathes can still be moved by a tween.
void Bobbing::Update() {
  if (period <= 0) return;
  const double turns = qv::Time::GameTime() / period + phase;
  const float wave = static_cast<float>(std::sin(2 * std::numbers::pi * turns));
  if (height != 0) transform().SetLocalPosition(start + qv::Vec3(0, height * wave, 0));
  if (stretch != 0) {
    const float taller = 1 + stretch * wave;
    // About as much volume: what grows in height narrows in width.
    const float slimmer = 1 / std::sqrt(taller);
    transform().SetLocalScale(startScale * qv::Vec3(slimmer, taller, slimmer));
  }
}

}  // namespace quorvix
