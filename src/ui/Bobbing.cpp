#include "ui/Bobbing.h"

#include <cmath>
#include <numbers>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace quorvix {

QV_COMPONENT(Bobbing, fields.Add("height", &Bobbing::height).Add("period", &Bobbing::period).Add("phase", &Bobbing::phase));

void Bobbing::Awake() { start = transform().localPosition(); }

void Bobbing::Update() {
  if (period <= 0) return;
  const double turns = qv::Time::GameTime() / period + phase;
  const float rise = height * static_cast<float>(std::sin(2 * std::numbers::pi * turns));
  transform().SetLocalPosition(start + qv::Vec3(0, rise, 0));
}

}  // namespace quorvix
