#pragma once
// The four single-child updates of the player's leaderboard record: what the round controller's
// one-time profile merge sends. The leaderboard service implements them.
#include <cstdint>
#include <string>

namespace quorvix {

class LeaderboardSync {
 public:
  virtual ~LeaderboardSync() = default;
  virtual void UpdateUserNameAsync(const std::string& newName) = 0;
  virtual void UpdateTrophyAsync(int32_t trophy) = 0;
  virtual void UpdateLevelAsync(double level) = 0;
  virtual void UpdateCoinAsync(int32_t coin) = 0;
};

}  // namespace quorvix
