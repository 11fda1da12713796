#pragma once
// One row of the leaderboard panel: the record, its place (0 or less: no place) and which
// ranking the row shows.
#include <cstdint>

#include "online/UserScore.h"

namespace quorvix {

struct LeaderboardScrollData {
  bool isOrderByLevel = false;
  int32_t rank = 0;
  UserScore userScore;
};

}  // namespace quorvix
