#pragma once
// One trophy bracket: the trophy change by final rank for players whose trophies lie in the range.
#include <array>
#include <cstdint>

namespace quorvix {

struct TrophyData {
  static constexpr int32_t kRanks = 50;

  int32_t beginTrophyRange;  // inclusive
  int32_t endTrophyRange;    // inclusive
  std::array<int32_t, kRanks> listTrophyReward;  // rank 1 first

  constexpr bool Contains(int32_t trophies) const {
    return trophies >= beginTrophyRange && trophies <= endTrophyRange;
  }
};

}  // namespace quorvix
