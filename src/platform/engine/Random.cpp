/*
 * Draws repeatable random numbers from one shared generator, and from a generator per thread that
 * is reseeded whenever InitState raises the seed generation.
 */
#include "platform/engine/Random.h"

#include <atomic>
#include <cmath>

namespace qv {

namespace {
std::mt19937 shared(12345u);
uint32_t sharedSeed = 12345u;
std::atomic<uint32_t> seedGeneration{0};
std::atomic<uint32_t> threadOrdinals{0};

// Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215/16777216, so
// 1 is never reached.
float UnitFloat(std::mt19937& generator) { return (generator() >> 8) * (1.f / 16777216.f); }
}  // namespace

void Random::InitState(uint32_t seed) {
  sharedSeed = seed;
  shared.seed(seed);
  ++seedGeneration;
}

uint32_t Random::seed() { return sharedSeed; }

float Random::Value() { return UnitFloat(shared); }

uint32_t Random::Below(std::mt19937& generator, uint32_t bound) {
  // Scales the 32-bit draw by the bound and keeps the high half: a draw of 0x80000000 with bound 6
  // gives 3.
  return static_cast<uint32_t>((static_cast<uint64_t>(generator()) * bound) >> 32);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  return min + static_cast<int>(Below(shared, static_cast<uint32_t>(maxExclusive - min)));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Random::InsideUnitCircle() {
  float angle = Value() * 2.f * glm::pi<float>();
  // The square root spreads points evenly over the area; a plain radius would crowd them at the
  // centre.
  float radius = std::sqrt(Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vec3 Random::OnUnitSphere() {
  float z = Range(-1.f, 1.f);
  float angle = Value() * 2.f * glm::pi<float>();
  float r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

std::mt19937& Random::ThreadGenerator() {
  thread_local uint32_t ordinal = threadOrdinals++;
  thread_local uint32_t generation = ~0u;
  thread_local std::mt19937 generator;
  if (generation != seedGeneration) {
    generation = seedGeneration;
    // Seed 12345 gives 12346 for ordinal 0 and 12377 for ordinal 1.
    generator.seed(sharedSeed + ordinal * 31u + 1u);
  }
  return generator;
}

}  // namespace qv
