/*
 * Turns leaderboard records into snapshot children and back. Reading works on text: each child is
 * looked up, a record lacking a required one is dropped, and numbers that do not parse become
 * sentinels instead of failing the record. Writing hands over typed values, so a sentinel goes out
 * as an ordinary number. The list reader applies the single-record reader to each child and keeps
 * what it accepts.
 */
#include "online/UserScore.h"

#include <charconv>
#include <limits>
#include <sstream>
#include <string_view>

#include "profile/ToolUtils.h"

namespace quorvix {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The whole text must be the number.
template <typename Number>
Number ParseOr(std::string_view text, Number fallback) {
  text = Trimmed(text);
  // std::from_chars accepts neither leading blanks nor a plus sign, so both are stripped first: "
  // +12 " is read as 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping short of the end counts as failure, so "12x" gives the fallback, as does an
  // out-of-range number such as "3000000000" for a 32-bit field.
  return (error == std::errc() && end == text.data() + text.size() && !text.empty()) ? value : fallback;
}

// Points at the text inside the snapshot, not at a copy, so the result must not outlive the
// record. Null means the child is absent or has no value.
const std::string* ChildText(const qv::DataSnapshot& record, const char* name) {
  const qv::DataSnapshot* child = record.Child(name);
  return child && child->Value() ? &*child->Value() : nullptr;
}

}  // namespace

UserScore::UserScore(std::string userID, std::string username, int32_t trophy, double level, int32_t coin)
    : UserID(std::move(userID)),
      Username(std::move(username)),
      Trophy(trophy),
      Level(level),
      Coin(coin),
      Timestamp(ToolUtils::GetCurrentUnixTimestampSeconds() + kSecondsFromYearOneToUnixEpoch) {}

std::optional<UserScore> UserScore::CreateUserScoreFromRecord(const qv::DataSnapshot* record) {
  if (!record || !record->Exists()) return std::nullopt;
  const std::string* userID = ChildText(*record, UserIDPath);
  const std::string* trophy = ChildText(*record, TrophyPath);
  const std::string* level = ChildText(*record, LevelPath);
  const std::string* coin = ChildText(*record, CoinPath);
  const std::string* timestamp = ChildText(*record, TimestampPath);
  // Only presence is tested here; a child that is there but malformed passes and gets its sentinel
  // below.
  if (!userID || !trophy || !level || !coin || !timestamp) return std::nullopt;
  // The default constructor leaves the clock alone, so the timestamp comes from the record.
  UserScore score;
  score.UserID = *userID;
  if (const std::string* name = ChildText(*record, UsernamePath)) score.Username = *name;
  score.Trophy = ParseOr<int32_t>(*trophy, std::numeric_limits<int32_t>::min());
  score.Level = ParseOr<double>(*level, std::numeric_limits<double>::lowest());
  score.Coin = ParseOr<int32_t>(*coin, std::numeric_limits<int32_t>::min());
  score.Timestamp = ParseOr<int64_t>(*timestamp, 0);
  return score;
}

std::vector<UserScore> UserScore::CreateListUserScoreFromRecord(const qv::DataSnapshot& records) {
  std::vector<UserScore> list;
  for (const qv::DataSnapshot& record : records.Children()) {
    if (auto score = CreateUserScoreFromRecord(&record)) list.push_back(std::move(*score));
  }
  return list;
}

qv::CloudRecord UserScore::ToDictionary() const {
  return {{UserIDPath, UserID}, {UsernamePath, Username}, {TrophyPath, Trophy},
          {LevelPath, Level},   {CoinPath, Coin},         {TimestampPath, Timestamp}};
}

std::string UserScore::ToString() const {
  std::ostringstream text;
  text << "Name: " << Username << ", Trophy: " << Trophy << ", Level: " << Level << ", userID: " << UserID
       << ", Coin: " << Coin;
  return text.str();
}

std::ostream& operator<<(std::ostream& out, const UserScore& score) { return out << score.ToString(); }

}  // namespace quorvix
