#pragma once
// The rivals a season of the embedded leaderboard starts with, so that a board played offline is
// never empty: the roster's bots, named from the name dictionary, with trophies and levels that climb
// as the month goes on. The same season and day give the same rivals on every machine.
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/NameDictionary.h"
#include "online/UserScore.h"

namespace quorvix {

class LeaderboardRivals {
 public:
  static constexpr int kCount = 49;  // the roster's bots
  static constexpr int32_t kBestTrophies = 640;

  // `season` is year × 100 + month; `now` places the board within the month.
  static std::vector<UserScore> ForSeason(int64_t season, const NameDictionary& names,
                                          std::chrono::system_clock::time_point now);
};

}  // namespace quorvix
