/*
 * Computes the particles of an effect at a given age directly from its settings, without
 * simulating the steps in between. Evaluate gives every particle a birth time, a lifetime, a
 * velocity and a colour by hashing the seed with the particle's index, then places it with a
 * closed-form motion equation. Since nothing is stored between calls, ages may be asked for in any
 * order.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// A uniform value in [0, 1) from the seed, the particle and which of its values is asked for;
// no generator state, so particles can be evaluated in any order.
float Hash01(uint32_t seed, uint32_t particle, uint32_t channel) {
  uint64_t x = (static_cast<uint64_t>(seed) << 32) ^ (static_cast<uint64_t>(particle) * 0x9E3779B97F4A7C15ull) ^
               (static_cast<uint64_t>(channel) * 0xBF58476D1CE4E5B9ull);
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  // The top 24 bits fit a float exactly, so the largest result is just below 1 and cannot round up
  // to it.
  return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}

// With value 1 and variation 0.25, a random 0 gives 0.75, 0.5 gives 1, and values near 1 approach
// 1.25.
float Vary(float value, float variation, float random01) { return value * (1 + variation * (random01 * 2 - 1)); }

// Picking the cosine evenly, not the angle, spreads directions evenly over the cone's cap instead
// of crowding them at the axis. For a spread of 30 degrees, random1 = 0.5 gives a cosine of about
// 0.933, or 21 degrees off the axis.
Vec3 DirectionInCone(Vec3 axisDirection, float spreadDegrees, float random1, float random2) {
  const Vec3 forward = Normalized(axisDirection) == Vec3(0) ? axis::up : Normalized(axisDirection);
  const float cosSpread = std::cos(std::clamp(spreadDegrees, 0.f, 180.f) * kDegToRad);
  const float cosTheta = 1 - random1 * (1 - cosSpread);
  const float sinTheta = std::sqrt(std::max(0.f, 1 - cosTheta * cosTheta));
  const float phi = random2 * 6.28318530718f;
  // Crossing with up would give almost nothing when forward is nearly vertical, so another axis
  // takes over there.
  const Vec3 helper = std::abs(forward.y) < 0.99f ? axis::up : axis::right;
  const Vec3 side = Normalized(glm::cross(helper, forward));
  const Vec3 other = glm::cross(forward, side);
  return forward * cosTheta + (side * std::cos(phi) + other * std::sin(phi)) * sinTheta;
}

}  // namespace

// An upper bound: the last birth plus the longest possible lifetime. The default settings give 0 +
// 1 * 1.25 = 1.25 seconds.
float ParticleEffect::Duration() const {
  return std::max(0.f, emitDuration) + lifetime * (1 + std::abs(lifetimeVariation));
}

void ParticleEffect::Evaluate(float age, std::vector<Particle>& out) const {
  out.clear();
  for (int i = 0; i < count; ++i) {
    const uint32_t index = static_cast<uint32_t>(i);
    // Births are evenly spaced and end before emitDuration: 20 particles over 2 seconds start at
    // 0, 0.1, up to 1.9.
    const float birth = count > 1 ? std::max(0.f, emitDuration) * i / count : 0.f;
    // The last Hash01 argument must differ for each property, or they would vary in step. The
    // floor keeps the division by life below valid.
    const float life = std::max(1e-3f, Vary(lifetime, lifetimeVariation, Hash01(seed, index, 0)));
    const float t = age - birth;
    if (t < 0 || t >= life) continue;
    const Vec3 velocity = DirectionInCone(direction, spreadDegrees, Hash01(seed, index, 1), Hash01(seed, index, 2)) *
                          Vary(speed, speedVariation, Hash01(seed, index, 3));
    Vec3 offset;
    // The drag form divides by drag, so zero needs its own branch. With drag, velocity settles at
    // gravity / drag: -9.81 and 2 give a steady fall of 4.905 units per second.
    if (drag > 0) {
      // Closed form of dv/dt = gravity - drag * v.
      const float decay = (1 - std::exp(-drag * t)) / drag;
      offset = (velocity - gravity / drag) * decay + gravity * (t / drag);
    } else {
      offset = velocity * t + gravity * (0.5f * t * t);
    }
    const float lived = t / life;
    const Color base =
        colors.empty()
            ? colors::white
            : colors[std::min(colors.size() - 1, static_cast<size_t>(Hash01(seed, index, 4) * colors.size()))];
    // The default tint has alpha 0, so a particle halfway through its life has half its starting
    // alpha.
    const Color end{base.r * endTint.r, base.g * endTint.g, base.b * endTint.b, base.a * endTint.a};
    out.push_back({position + offset, startSize + (endSize - startSize) * lived, Lerp(base, end, lived)});
  }
}

}  // namespace qv
