#pragma once
// The leaderboard record as the game stores it, and the limits the server holds every write to.
// Timestamps are whole seconds since 0001-01-01 00:00:00 UTC, as the game's records carry them.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace quorvix::server {

struct ScoreRecord {
  std::string userid;
  std::string username;
  int32_t trophy = 0;
  double level = 1;
  int32_t coin = 0;
  int64_t timestamp = 0;
};

// The level table runs from level 1 to 499; a fractional level is below the next whole one.
constexpr double kLowestLevel = 1;
constexpr double kLevelCeiling = 500;
constexpr size_t kLongestNameCodePoints = 32;
constexpr int64_t kSecondsFromYearOneToUnixEpoch = 62'135'596'800;

enum class RankBy { Trophy, Level };

// One field a PATCH changes.
struct ScoreChange {
  enum class Field { Username, Trophy, Level, Coin };
  Field field;
  std::variant<std::string, int32_t, double> value;
};

}  // namespace quorvix::server
