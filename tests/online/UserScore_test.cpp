/*
 * Checks how a UserScore is stamped from the clock, read from a database record, turned into one,
 * and compared. The clock set through ToolUtils is shared by the whole process, so the test that
 * replaces it clears it again as soon as the score is built.
 */
#include "online/UserScore.h"

#include <gtest/gtest.h>

#include <limits>

#include "profile/ToolUtils.h"

namespace quorvix {
namespace {

// Every field becomes a text leaf, so the numeric ones have to be parsed and can hold unreadable
// text.
qv::DataSnapshot Record(std::vector<std::pair<std::string, std::string>> children) {
  std::vector<qv::DataSnapshot> leaves;
  for (auto& [name, value] : children) leaves.push_back(qv::DataSnapshot::Leaf(name, value));
  return qv::DataSnapshot::Inner("id", std::move(leaves));
}

TEST(UserScoreTest, TheTimestampIsTheUnixTimePlusTheSecondsFromYearOne) {
  const int64_t unix = 1'650'000'000;
  // For this clock the stamp is 1,650,000,000 + 62,135,596,800 = 63,785,596,800, which needs 64
  // bits.
  ToolUtils::SetClock([unix] { return std::chrono::system_clock::time_point(std::chrono::seconds(unix)); });
  UserScore score("id", "Ana", 10, 2.5, 300);
  ToolUtils::SetClock({});
  // 0001-01-01 to 1970-01-01 is 719,162 days.
  EXPECT_EQ(score.Timestamp - unix, int64_t{719'162} * 86'400);
  EXPECT_EQ(score.ToString(), "Name: Ana, Trophy: 10, Level: 2.5, userID: id, Coin: 300");
}

TEST(UserScoreTest, UnparsableNumbersTakeTheirSentinelsAndOnlyTheNameMayBeMissing) {
  const qv::DataSnapshot garbled =
      Record({{"userid", "u"}, {"trophy", "lots"}, {"level", "high"}, {"coin", "1e3"}, {"timestamp", "soon"}});
  // A whole number written as "1e3" counts as unparsable too. The absent name gives an empty one
  // and no failure.
  auto parsed = UserScore::CreateUserScoreFromRecord(&garbled);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Username, "");
  EXPECT_EQ(parsed->Trophy, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(parsed->Level, std::numeric_limits<double>::lowest());
  EXPECT_EQ(parsed->Coin, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(parsed->Timestamp, 0);

  const qv::DataSnapshot whole = Record(
      {{"userid", "u"}, {"username", "Bo"}, {"trophy", "-4"}, {"level", "3.456"}, {"coin", "7"}, {"timestamp", "63800000000"}});
  auto good = UserScore::CreateUserScoreFromRecord(&whole);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->Trophy, -4);
  EXPECT_DOUBLE_EQ(good->Level, 3.456);
  EXPECT_EQ(good->Timestamp, 63'800'000'000);

  // Each round leaves out one field and gives the others the readable value 1, so absence alone is
  // what makes the result empty.
  for (const char* missing : {"userid", "trophy", "level", "coin", "timestamp"}) {
    std::vector<std::pair<std::string, std::string>> children;
    for (const char* name : {"userid", "trophy", "level", "coin", "timestamp"}) {
      if (std::string(name) != missing) children.emplace_back(name, "1");
    }
    const qv::DataSnapshot record = Record(children);
    EXPECT_FALSE(UserScore::CreateUserScoreFromRecord(&record)) << missing;
  }
  EXPECT_FALSE(UserScore::CreateUserScoreFromRecord(nullptr));
}

TEST(UserScoreTest, TheDictionaryKeepsTheStoredTypesAndEqualityIsByUserId) {
  UserScore score("id", "Ana", 10, 2.5, 300);
  qv::CloudRecord record = score.ToDictionary();
  EXPECT_EQ(record.size(), 6u);
  EXPECT_TRUE(std::holds_alternative<std::string>(record["userid"]));
  EXPECT_TRUE(std::holds_alternative<int32_t>(record["trophy"]));
  EXPECT_TRUE(std::holds_alternative<double>(record["level"]));
  EXPECT_TRUE(std::holds_alternative<int32_t>(record["coin"]));
  EXPECT_TRUE(std::holds_alternative<int64_t>(record["timestamp"]));
  // The same id with another name, trophy, level and coin count still compares equal; another id
  // with the same fields does not.
  EXPECT_EQ(score, UserScore("id", "Other", 0, 1, 0));
  EXPECT_FALSE(score == UserScore("id2", "Ana", 10, 2.5, 300));
}

}  // namespace
}  // namespace quorvix
