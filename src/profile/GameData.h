#pragma once
// Static game tables shared by the profile and the result screen.
#include <array>
#include <cstdint>

namespace quorvix {

class GameData {
 public:
  static constexpr int32_t MaxLevel = 499;

  // ReqExp[L]: experience needed at level L to reach level L + 1.
  static constexpr std::array<int32_t, MaxLevel + 1> ReqExp = [] {
    std::array<int32_t, MaxLevel + 1> table{};
    for (int32_t level = 0; level <= MaxLevel; ++level) table[level] = 100 * level;
    return table;
  }();
};

}  // namespace quorvix
