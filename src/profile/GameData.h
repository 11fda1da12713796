#pragma once
// Static game tables shared by the profile and the result screen. Rank tables are indexed by
// rank - 1; level reward tables by level - 1.
#include <array>
#include <cstdint>

#include "profile/TrophyData.h"

namespace quorvix {

class GameData {
 public:
  static constexpr int32_t MaxLevel = 499;
  static constexpr int32_t kRanks = 50;
  static constexpr int32_t kLevelRewards = 500;

  // ReqExp[L]: experience needed at level L to reach level L + 1.
  static constexpr std::array<int32_t, MaxLevel + 1> ReqExp = [] {
    std::array<int32_t, MaxLevel + 1> table{};
    for (int32_t level = 0; level <= MaxLevel; ++level) table[level] = 100 * level;
    return table;
  }();

  static constexpr std::array<int32_t, kRanks> RankToGold = [] {
    std::array<int32_t, kRanks> table{};
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
      int32_t gold = 10;
      if (rank == 1) gold = 300;
      else if (rank == 2) gold = 200;
      else if (rank == 3) gold = 100;
      else if (rank <= 19) gold = 50 - 2 * (rank - 4);
      else if (rank <= 29) gold = 20;
      else if (rank <= 39) gold = 15;
      table[rank - 1] = gold;
    }
    return table;
  }();

  static constexpr std::array<int32_t, kRanks> RankToExp = [] {
    std::array<int32_t, kRanks> table{};
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
      int32_t exp = 10;
      if (rank == 1) exp = 200;
      else if (rank == 2) exp = 180;
      else if (rank == 3) exp = 160;
      else if (rank == 4) exp = 120;
      else if (rank == 5) exp = 110;
      else if (rank <= 10) exp = 100;
      else if (rank <= 19) exp = 50;
      else if (rank <= 39) exp = 20;
      table[rank - 1] = exp;
    }
    return table;
  }();

  // Paid on reaching level L, at index L - 1; index 0 (level 1 is never reached) holds 0.
  static constexpr std::array<int32_t, kLevelRewards> GoldLevelReward = [] {
    std::array<int32_t, kLevelRewards> table{};
    for (int32_t level = 2; level <= kLevelRewards; ++level) table[level - 1] = level < 20 ? 50 * level : 1000;
    return table;
  }();

  static constexpr std::array<int32_t, kLevelRewards> ExpLevelReward = [] {
    std::array<int32_t, kLevelRewards> table{};
    for (int32_t level = 1; level <= kLevelRewards; ++level) table[level - 1] = 10 * (level - 1);
    return table;
  }();

  static const std::array<TrophyData, 14> TrophyDatas;

  // Ranks outside 1..50 (an unplaced 999) read the nearest end of the tables.
  static int32_t GoldForRank(int32_t rank);
  static int32_t ExpForRank(int32_t rank);
  // From the first bracket holding `trophies`; 0 outside every bracket.
  static int32_t TrophyChange(int32_t trophies, int32_t rank);
  // Levels outside 1..500 give 0.
  static int32_t GoldForLevel(int32_t level);
  static int32_t ExpForLevel(int32_t level);
};

}  // namespace quorvix
