/*
 * Checks the parser that turns method, path, query and body into either a typed request or a
 * refusal with a status and a message. It needs no storage or server. A table holds the refusals
 * and, next to them, the nearest inputs that are still accepted; the other tests look at the
 * values an accepted request carries and at the helpers for the token and the player's id.
 */
#include "server/RequestParser.h"

#include <gtest/gtest.h>

namespace quorvix::server {
namespace {

constexpr const char* kScore = "/v1/seasons/202205/scores/ana";
// Has the four fields a full write needs and no others; many rows of the table are this body with
// one thing changed.
constexpr const char* kWhole = R"({"username":"Ana","trophy":10,"level":2.5,"coin":3})";

struct Case {
  const char* method;
  const char* path;
  std::map<std::string, std::string> query;
  std::string body;
  int status;  // 0: accepted
};

// Rows come in pairs around the limits. A level of 499.99 passes while 500 and 0.5 don't, a list
// limit of 100 passes while 101 and 0 don't, and a trophy count of 2147483648 is one more than a
// signed 32-bit number holds. A full write needs every field, a patch exactly one, and unknown
// fields are refused in both. A known path with the wrong method gives 405, an unknown path 404.
TEST(RequestParserTest, EveryRefusalHasItsStatusAndAMessage) {
  // One character more than the longest name allowed; the row with 32 is accepted.
  const std::string longName(33, 'a');
  // In the raw strings the escapes reach the JSON parser, so "a\nb" becomes a name with a real
  // line break and is refused, while the accented letters pass. The last body is too long and also
  // broken JSON; its 413 shows that the size is checked before the content.
  const Case cases[] = {
      {"POST", "/v1/players", {}, R"({"name":"Ana"})", 0},
      {"POST", "/v1/players", {}, R"({"name":""})", 400},
      {"POST", "/v1/players", {}, "{\"name\":\"" + longName + "\"}", 400},
      {"POST", "/v1/players", {}, "{\"name\":\"" + std::string(32, 'a') + "\"}", 0},
      {"POST", "/v1/players", {}, R"({"name":"\u00e9l\u00e8ve"})", 0},
      {"POST", "/v1/players", {}, R"({"name":"a\nb"})", 400},
      {"POST", "/v1/players", {}, R"({"name":7})", 400},
      {"POST", "/v1/players", {}, R"({"name":"Ana","admin":true})", 400},
      {"GET", "/v1/players", {}, "", 405},
      {"PUT", kScore, {}, kWhole, 0},
      {"PUT", kScore, {}, "not json", 400},
      {"PUT", kScore, {}, "[1,2]", 400},
      {"PUT", kScore, {}, R"({"username":"Ana","trophy":10,"level":2.5})", 400},
      {"PUT", kScore, {}, R"({"username":"Ana","trophy":"10","level":2.5,"coin":3})", 400},
      {"PUT", kScore, {}, R"({"username":"Ana","trophy":10.5,"level":2.5,"coin":3})", 400},
      {"PUT", kScore, {}, R"({"username":"Ana","trophy":-1,"level":2.5,"coin":3})", 400},
      {"PUT", kScore, {}, R"({"username":"Ana","trophy":10,"level":2.5,"coin":-3})", 400},
      {"PUT", kScore, {}, R"({"username":"Ana","trophy":2147483648,"level":2.5,"coin":3})", 400},
      {"PUT", kScore, {}, R"({"username":"Ana","trophy":10,"level":0.5,"coin":3})", 400},
      {"PUT", kScore, {}, R"({"username":"Ana","trophy":10,"level":500,"coin":3})", 400},
      {"PUT", kScore, {}, R"({"username":"Ana","trophy":10,"level":499.99,"coin":3})", 0},
      {"PUT", kScore, {}, R"({"username":"","trophy":10,"level":2.5,"coin":3})", 400},
      {"PUT", kScore, {}, R"({"username":"Ana","trophy":10,"level":2.5,"coin":3,"timestamp":1})", 400},
      {"PUT", "/v1/seasons/202213/scores/ana", {}, kWhole, 400},
      {"PUT", "/v1/seasons/2022/scores/ana", {}, kWhole, 400},
      {"PUT", "/v1/seasons/20220a/scores/ana", {}, kWhole, 400},
      {"PUT", "/v1/seasons/199912/scores/ana", {}, kWhole, 400},
      {"PUT", "/v1/seasons/202205/scores/a.b", {}, kWhole, 400},
      {"PATCH", kScore, {}, R"({"trophy":12})", 0},
      {"PATCH", kScore, {}, R"({"username":"Bo"})", 0},
      {"PATCH", kScore, {}, R"({"trophy":12,"coin":1})", 400},
      {"PATCH", kScore, {}, R"({})", 400},
      {"PATCH", kScore, {}, R"({"gold":1})", 400},
      {"DELETE", kScore, {}, "", 405},
      {"GET", kScore, {}, "", 0},
      {"GET", "/v1/seasons/202205/top", {}, "", 0},
      {"GET", "/v1/seasons/202205/top", {{"by", "level"}, {"limit", "100"}}, "", 0},
      {"GET", "/v1/seasons/202205/top", {{"limit", "101"}}, "", 400},
      {"GET", "/v1/seasons/202205/top", {{"limit", "0"}}, "", 400},
      {"GET", "/v1/seasons/202205/top", {{"limit", "ten"}}, "", 400},
      {"GET", "/v1/seasons/202205/top", {{"by", "gold"}}, "", 400},
      {"GET", "/v1/seasons/202205/top", {{"sort", "x"}}, "", 400},
      {"POST", "/v1/seasons/202205/top", {}, "", 405},
      {"GET", "/v2/anything", {}, "", 404},
      {"GET", "/v1/seasons/202205/scores", {}, "", 404},
      {"PUT", kScore, {}, std::string(kLargestBody + 1, '['), 413},
  };
  for (const Case& c : cases) {
    auto parsed = ParseRequest(c.method, c.path, c.query, c.body);
    // Null when the request was accepted, which the comparison below turns into the table's 0.
    const auto* refusal = std::get_if<Refusal>(&parsed);
    EXPECT_EQ(refusal ? refusal->status : 0, c.status) << c.method << " " << c.path << " " << c.body;
    if (refusal) {
      EXPECT_FALSE(refusal->message.empty());
    }
  }
}

TEST(RequestParserTest, AcceptedWritesCarryTheirValues) {
  // std::get throws if the parser returned a refusal, so an unexpected one fails the test instead
  // of giving empty values.
  auto put = std::get<ParsedRequest>(ParseRequest("PUT", kScore, {}, kWhole));
  EXPECT_EQ(put.kind, ParsedRequest::Kind::PutScore);
  EXPECT_EQ(put.season, 202205);
  EXPECT_EQ(put.record.userid, "ana");
  EXPECT_EQ(put.record.username, "Ana");
  EXPECT_EQ(put.record.trophy, 10);
  EXPECT_DOUBLE_EQ(put.record.level, 2.5);
  EXPECT_EQ(put.record.coin, 3);
  auto patch = std::get<ParsedRequest>(ParseRequest("PATCH", kScore, {}, R"({"level":4})"));
  EXPECT_EQ(patch.change.field, ScoreChange::Field::Level);
  // The body says 4 without a fraction, yet the change must hold a double: std::get throws if it
  // held an integer.
  EXPECT_DOUBLE_EQ(std::get<double>(patch.change.value), 4.0);
  // Query values arrive as text; the limit "7" has to come out as a number.
  auto top = std::get<ParsedRequest>(ParseRequest("GET", "/v1/seasons/202205/top", {{"by", "level"}, {"limit", "7"}}, ""));
  EXPECT_EQ(top.by, RankBy::Level);
  EXPECT_EQ(top.limit, 7);
}

// The scheme must be Bearer with something after it; "Bearer " alone counts as no token, not as an
// empty one. The id is likewise read from score paths only, and other paths give nothing.
TEST(RequestParserTest, OnlyABearerHeaderGivesAToken) {
  EXPECT_EQ(BearerToken("Bearer abc"), "abc");
  EXPECT_FALSE(BearerToken("Bearer "));
  EXPECT_FALSE(BearerToken("Basic abc"));
  EXPECT_FALSE(BearerToken(""));
  EXPECT_EQ(ScorePathUserId(kScore), "ana");
  EXPECT_FALSE(ScorePathUserId("/v1/players"));
}

}  // namespace
}  // namespace quorvix::server
