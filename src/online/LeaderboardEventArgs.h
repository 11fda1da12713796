#pragma once
// What the leaderboard's announcements carry.
#include <vector>

#include "online/UserScore.h"

namespace quorvix {

struct UserScoreArgs {
  UserScore userScore;
};

struct ListUserScoreArgs {
  std::vector<UserScore> listUserScore;
};

}  // namespace quorvix
