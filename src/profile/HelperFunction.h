#pragma once
// Shuffling and the horizontal distance test of the bot brains.
#include <cstdint>
#include <iterator>
#include <utility>

#include "platform/engine/Random.h"
#include "platform/math/Math.h"

namespace quorvix {

class HelperFunction {
 public:
  // For n = count down to 2: swaps item n - 1 with a random item in [0, n). Draws from the
  // engine's generator of the calling thread, so a seeded run shuffles the same way every time.
  template <typename List>
  static void Shuffle(List& list) {
    std::mt19937& generator = qv::Random::ThreadGenerator();
    for (auto n = static_cast<uint32_t>(std::size(list)); n > 1; --n) {
      const uint32_t k = qv::Random::Below(generator, n);
      using std::swap;
      swap(list[k], list[n - 1]);
    }
  }

  // Squared distance in the horizontal plane; height is ignored.
  static float DistanceCheck(qv::Vec3 startPos, qv::Vec3 endPos);
  static float SeeSawDistanceCheck(qv::Vec3 startPos, qv::Vec3 endPos);
};

}  // namespace quorvix
