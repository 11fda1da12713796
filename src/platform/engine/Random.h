#pragma once
// The engine-wide random source, seeded once (from --seed) so runs repeat. Shuffles use the
// per-thread generator, derived from the same seed.
#include <cstdint>
#include <random>

#include "platform/math/Math.h"

namespace qv {

class Random {
 public:
  static void InitState(uint32_t seed);
  static uint32_t seed();
  static float Value();                          // [0, 1)
  static int Range(int min, int maxExclusive);   // min when the range is empty
  static float Range(float min, float max);      // [min, max)
  static Vec2 InsideUnitCircle();
  static Vec3 InsideUnitSphere();
  static Vec3 OnUnitSphere();
  static std::mt19937& ThreadGenerator();
  // Uniform integer in [0, bound) from any generator; 0 when bound is 0.
  static uint32_t Below(std::mt19937& generator, uint32_t bound);
};

}  // namespace qv
