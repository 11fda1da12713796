#pragma once
// Where an arena bot strolls while it waits: a random point of the starting ground, kept `inset`
// in from its edges, at `height`.
#include "platform/engine/Random.h"
#include "platform/math/Bounds.h"

namespace quorvix {

inline qv::Vec3 StrollPoint(const qv::Bounds& ground, float inset, float height) {
  const qv::Vec3 min = ground.Min();
  const qv::Vec3 max = ground.Max();
  // Braces draw x before z.
  return {qv::Random::Range(min.x + inset, max.x - inset), height, qv::Random::Range(min.z + inset, max.z - inset)};
}

}  // namespace quorvix
