#include "platform/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

float HeldLevel(const Envelope& envelope, float t) {
  if (t < envelope.attack) return t / envelope.attack;
  if (envelope.decay <= 0.f) return envelope.sustain;
  // Exponential decay sounds like a struck thing; a quarter of the decay time is one time constant.
  const float fall = std::exp(-4.f * (t - envelope.attack) / envelope.decay);
  return envelope.sustain + (1.f - envelope.sustain) * fall;
}

}  // namespace

float Envelope::At(float t, float held) const {
  if (t < 0.f) return 0.f;
  if (t < held) return HeldLevel(*this, t);
  if (release <= 0.f || t >= held + release) return 0.f;
  const float remaining = 1.f - (t - held) / release;
  return HeldLevel(*this, held) * remaining * remaining;
}

}  // namespace qv
