#pragma once
// Shuffling and the horizontal distance test of the bot brains.
#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

#include "platform/math/Math.h"

namespace quorvix {

class HelperFunction {
 public:
  // The generator of the calling thread, seeded at its first use from the thread id and the clock.
  static std::mt19937& ThreadRandom();

  // For n = count down to 2: swaps item n - 1 with a random item in [0, n).
  template <typename List, typename Generator>
  static void Shuffle(List& list, Generator& generator) {
    for (auto n = static_cast<int64_t>(std::size(list)); n > 1; --n) {
      std::uniform_int_distribution<int64_t> pick(0, n - 1);
      const int64_t k = pick(generator);
      using std::swap;
      swap(list[k], list[n - 1]);
    }
  }

  template <typename List>
  static void Shuffle(List& list) {
    Shuffle(list, ThreadRandom());
  }

  // Squared distance in the horizontal plane; height is ignored.
  static float DistanceCheck(qv::Vec3 startPos, qv::Vec3 endPos);
  static float SeeSawDistanceCheck(qv::Vec3 startPos, qv::Vec3 endPos);
};

}  // namespace quorvix
