#pragma once
// What the round controller's one-time profile merge needs from the leaderboard service: the
// cloud record's values and the four updates it may send. The leaderboard service implements it.
#include <cstdint>
#include <string>

namespace quorvix {

struct CloudUserRecord {
  std::string Username;
  int32_t Trophy = 0;
  double Level = 0;
  int32_t Coin = 0;
};

class LeaderboardSync {
 public:
  virtual ~LeaderboardSync() = default;
  virtual void UpdateUserNameAsync(const std::string& name) = 0;
  virtual void UpdateTrophyAsync(int32_t trophy) = 0;
  virtual void UpdateLevelAsync(double level) = 0;
  virtual void UpdateCoinAsync(int32_t coin) = 0;
};

}  // namespace quorvix
