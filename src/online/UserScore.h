#pragma once
// A leaderboard record: one player's standing in one season. Records are equal when their user ids
// are; nothing else counts. The timestamp is whole seconds since 0001-01-01 00:00:00 UTC, which is
// how stored records have always carried it (not Unix time).
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services/clouddb/CloudValue.h"
#include "platform/services/clouddb/DataSnapshot.h"

namespace quorvix {

class UserScore {
 public:
  static constexpr const char* UserIDPath = "userid";
  static constexpr const char* UsernamePath = "username";
  static constexpr const char* TrophyPath = "trophy";
  static constexpr const char* LevelPath = "level";
  static constexpr const char* CoinPath = "coin";
  static constexpr const char* TimestampPath = "timestamp";
  // Seconds from 0001-01-01 to 1970-01-01 (UTC).
  static constexpr int64_t kSecondsFromYearOneToUnixEpoch = 62'135'596'800;

  UserScore() = default;
  // Stamps the record with the current time (ToolUtils' clock).
  UserScore(std::string userID, std::string username, int32_t trophy, double level, int32_t coin);

  // Nothing for a missing record or one lacking any child but the name. Numbers that do not parse
  // take sentinels that sort them last: trophy and coin the least 32-bit integer, level the most
  // negative double, timestamp 0.
  static std::optional<UserScore> CreateUserScoreFromRecord(const qv::DataSnapshot* record);
  // The children that parse, in the snapshot's order.
  static std::vector<UserScore> CreateListUserScoreFromRecord(const qv::DataSnapshot& records);

  // The six children with their stored types.
  qv::CloudRecord ToDictionary() const;
  // "Name: {0}, Trophy: {1}, Level: {2}, userID: {3}, Coin: {4}"
  std::string ToString() const;

  bool operator==(const UserScore& other) const { return UserID == other.UserID; }

  std::string UserID;
  std::string Username;
  int32_t Trophy = 0;
  double Level = 0;
  int32_t Coin = 0;
  int64_t Timestamp = 0;
};

std::ostream& operator<<(std::ostream& out, const UserScore& score);

}  // namespace quorvix
