#pragma once
// A burst of camera-facing particles described by a few numbers. The state at any age is computed
// from the seed alone, so an effect needs no per-frame update and replays identically.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace qv {

struct Particle {
  Vec3 position{0};
  float size = 0;  // world units, edge of the billboard
  Color color{};
};

struct ParticleEffect {
  Vec3 position{0};
  Vec3 direction{0, 1, 0};
  float spreadDegrees = 30;  // half-angle of the cone the particles leave in; 180 sends them everywhere
  int count = 20;
  float emitDuration = 0;           // seconds over which the count is released; 0 releases all at once
  float lifetime = 1;               // seconds
  float lifetimeVariation = 0.25f;  // fraction each particle's lifetime may differ, either way
  float speed = 5;                  // units per second at release
  float speedVariation = 0.3f;      // fraction, either way
  float drag = 0;                   // per second; slows particles to a drift (confetti)
  Vec3 gravity{0, -9.81f, 0};
  std::vector<Color> colors{colors::white};  // each particle takes one at random
  Color endTint{1, 1, 1, 0};                 // multiplies the colour at the end of a life; linear between
  float startSize = 0.3f;
  float endSize = 0.1f;
  uint32_t seed = 1;
  std::shared_ptr<const Texture> texture{};  // null draws a soft round dot

  // Age after which no particle is alive.
  float Duration() const;
  // Replaces out with the particles alive at age (seconds since the effect started).
  void Evaluate(float age, std::vector<Particle>& out) const;
};

}  // namespace qv
