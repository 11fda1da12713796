/*
 * Drives the leaderboard API directly, without HTTP, over each storage engine. A board wraps the
 * API together with clocks, ids and tokens that the test controls, so answers can be compared word
 * for word. One test replays the same session on both engines, a parameterised group checks
 * refusals, tokens and timestamps on each, and the last covers the rate limits. The PostgreSQL
 * parts are skipped when no address for it is set.
 */
#include "server/LeaderboardApi.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "StorageEngines.h"
#include "server/Tokens.h"

namespace quorvix::server {
namespace {

using testing::Engine;
using Json = nlohmann::json;

// An API over one engine with a fixed clock and predictable ids and tokens.
struct Board {
  // The settings' functions keep a reference to this board, so it must stay where it was built.
  // The clocks and the counter are declared before the API and are therefore ready when it is
  // constructed. The default rate is high enough to keep the limiter out of tests that aren't
  // about it.
  explicit Board(Storage& storage, double rate = 1000) : api(storage, Settings(rate, *this)) {}

  static ApiSettings Settings(double rate, Board& board) {
    ApiSettings settings;
    settings.requestsPerSecond = rate;
    settings.clock = [&board] { return board.now; };
    settings.steadyClock = [&board] { return board.steady; };
    settings.newUserId = [&board] { return "player" + std::to_string(++board.ids); };
    // Reads the counter that newUserId has just advanced, so the id player1 goes with
    // token-1-secret.
    settings.newToken = [&board] { return "token-" + std::to_string(board.ids) + "-secret"; };
    return settings;
  }

  // Without a token the authorization header is empty, not a bare "Bearer ". The address is what
  // the limiter counts requests by.
  ApiResponse Call(const std::string& method, const std::string& path, const std::string& body = "",
                   const std::string& token = "", std::map<std::string, std::string> query = {},
                   const std::string& address = "127.0.0.1") {
    return api.Handle({method, path, std::move(query), body, token.empty() ? "" : "Bearer " + token, address});
  }

  // The new player's id and token.
  std::pair<std::string, std::string> Register(const std::string& name) {
    // The status isn't checked: a refused registration has no userid, and turning the missing
    // value into a string throws.
    Json answer = Json::parse(Call("POST", "/v1/players", Json{{"name", name}}.dump()).body);
    return {answer["userid"], answer["token"]};
  }

  // Dates the records. It is kept apart from the steady clock, which feeds the limiter, so a test
  // can move one without the other.
  std::chrono::system_clock::time_point now{std::chrono::seconds(1'650'000'000)};
  RateLimiter::Clock::time_point steady{};
  int ids = 0;
  LeaderboardApi api;
};

std::string Score(const std::string& id) { return "/v1/seasons/202205/scores/" + id; }

// Inner lists of two that begin with a string make the JSON library build an object, not an array
// of arrays.
std::string Whole(const std::string& name, int trophy, double level, int coin) {
  return Json{{"username", name}, {"trophy", trophy}, {"level", level}, {"coin", coin}}.dump();
}

// A session of registrations, writes, refusals and reads; the answers in order.
std::vector<std::string> Session(Storage& storage) {
  // The registrations are not recorded, so the answers start with the first GET. Callers pick
  // answers by position; a new request in the middle moves those after it.
  Board board(storage);
  std::vector<std::string> answers;
  auto record = [&answers](const ApiResponse& response) {
    answers.push_back(std::to_string(response.status) + " " + response.body);
  };
  auto [ana, anaToken] = board.Register("Ana");
  auto [bo, boToken] = board.Register("Bo");
  auto [cy, cyToken] = board.Register("Cy");
  record(board.Call("GET", Score(ana)));
  record(board.Call("PUT", Score(ana), Whole("Ana", 50, 3.25, 100), anaToken));
  // Spaces the first writes ten seconds apart, as their timestamps decide the ties.
  board.now += std::chrono::seconds(10);
  record(board.Call("PUT", Score(bo), Whole("Bo", 50, 7.5, 10), boToken));
  board.now += std::chrono::seconds(10);
  record(board.Call("PUT", Score(cy), Whole("Cy", 80, 1, 0), cyToken));
  // Brings Cy level with Bo at 7.5. This patch and the next come at second 20, when Cy's record
  // was written. If patches renewed the timestamp, both records would carry the same one and Bo
  // would no longer be the older.
  record(board.Call("PATCH", Score(cy), R"({"level":7.5})", cyToken));
  record(board.Call("PATCH", Score(bo), R"({"username":"Bob"})", boToken));
  record(board.Call("PUT", Score(ana), Whole("Ana", 51, 3.25, 100), boToken));
  // Ana has no record in this season, and a patch must not create one: the season's list is still
  // empty further down.
  record(board.Call("PATCH", "/v1/seasons/202206/scores/" + ana, R"({"trophy":1})", anaToken));
  record(board.Call("GET", "/v1/seasons/202205/top"));
  record(board.Call("GET", "/v1/seasons/202205/top", "", "", {{"by", "level"}}));
  record(board.Call("GET", "/v1/seasons/202205/top", "", "", {{"by", "trophy"}, {"limit", "2"}}));
  record(board.Call("GET", "/v1/seasons/202206/top"));
  record(board.Call("GET", Score(bo)));
  return answers;
}

TEST(LeaderboardApiTest, BothEnginesGiveTheSameAnswersToTheSameRequests) {
  auto sqlite = Engine::Sqlite();
  // The SQLite answers are checked by hand below and then serve as the measure for PostgreSQL.
  const std::vector<std::string> expected = Session(*sqlite->storage);
  ASSERT_EQ(expected.size(), 13u);
  // An answer is the three digits of the status, a space and the body, so the body starts at
  // position 4.
  EXPECT_EQ(expected[0].substr(0, 3), "404");
  // Ties go to the older record: Ana (50 trophies) wrote before Bo; Bo (7.5) before Cy.
  const Json top = Json::parse(expected[8].substr(4));
  ASSERT_EQ(top["scores"].size(), 3u);
  EXPECT_EQ(top["scores"][0]["username"], "Cy");
  EXPECT_EQ(top["scores"][1]["username"], "Ana");
  EXPECT_EQ(top["scores"][2]["username"], "Bob");
  const Json byLevel = Json::parse(expected[9].substr(4));
  EXPECT_EQ(byLevel["scores"][0]["username"], "Bob");
  EXPECT_EQ(byLevel["scores"][1]["username"], "Cy");
  EXPECT_EQ(expected[11], R"(200 {"scores":[]})");
  // Comes after the SQLite checks, which therefore run in either case.
  if (!testing::PostgresAddress()) GTEST_SKIP() << testing::kNoPostgres;
  auto postgres = Engine::Postgres();
  EXPECT_EQ(Session(*postgres->storage), expected);
}

class EngineTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // Each test gets an engine of its own. Skipping here also keeps the test's body from running,
    // so it never meets a null engine.
    if (std::string(GetParam()) == "sqlite") {
      engine = Engine::Sqlite();
    } else if (testing::PostgresAddress()) {
      engine = Engine::Postgres();
    } else {
      GTEST_SKIP() << testing::kNoPostgres;
    }
  }
  std::unique_ptr<Engine> engine;
};

TEST_P(EngineTest, ForgedMalformedAndOutOfRangeWritesAreRefusedAndChangeNothing) {
  Board board(*engine->storage);
  auto [ana, anaToken] = board.Register("Ana");
  auto [bo, boToken] = board.Register("Bo");
  ASSERT_EQ(board.Call("PUT", Score(ana), Whole("Ana", 50, 3.25, 100), anaToken).status, 200);
  // Bodies are kept as text, so that a change in whichever field shows in the comparison.
  const std::string before = board.Call("GET", Score(ana)).body;
  const std::string topBefore = board.Call("GET", "/v1/seasons/202205/top").body;

  struct Write {
    const char* method;
    std::string path;
    std::string body;
    std::string token;
    int status;
  };
  // A missing or unknown token gives 401, another player's valid token 403, and the owner's token
  // with bad content 400. Many rows carry 999 trophies instead of 50, so a write that slipped
  // through would be seen at once.
  const Write refused[] = {
      {"PUT", Score(ana), Whole("Ana", 999, 3.25, 100), "", 401},
      {"PUT", Score(ana), Whole("Ana", 999, 3.25, 100), "forged", 401},
      {"PUT", Score(ana), Whole("Ana", 999, 3.25, 100), boToken, 403},
      {"PATCH", Score(ana), R"({"trophy":999})", boToken, 403},
      {"PUT", Score(ana), "{\"username\":", anaToken, 400},
      {"PUT", Score(ana), Whole("Ana", -1, 3.25, 100), anaToken, 400},
      {"PUT", Score(ana), Whole("Ana", 999, 3.25, -100), anaToken, 400},
      {"PUT", Score(ana), Whole("Ana", 999, 0, 100), anaToken, 400},
      {"PUT", Score(ana), Whole("Ana", 999, 501, 100), anaToken, 400},
      {"PUT", Score(ana), Whole("", 999, 3.25, 100), anaToken, 400},
      {"PUT", Score(ana), Whole(std::string(40, 'x'), 999, 3.25, 100), anaToken, 400},
      {"PUT", "/v1/seasons/202299/scores/" + ana, Whole("Ana", 999, 3.25, 100), anaToken, 400},
      {"PATCH", Score(ana), R"({"trophy":"many"})", anaToken, 400},
      {"PATCH", Score(ana), R"({"trophy":1,"coin":1})", anaToken, 400},
  };
  for (const Write& write : refused) {
    const ApiResponse response = board.Call(write.method, write.path, write.body, write.token);
    EXPECT_EQ(response.status, write.status) << write.method << " " << write.body;
    // A body without an error field gives the empty default and fails here too.
    EXPECT_NE(Json::parse(response.body).value("error", ""), "");
    EXPECT_EQ(board.Call("GET", Score(ana)).body, before) << write.body;
  }
  EXPECT_EQ(board.Call("GET", "/v1/seasons/202205/top").body, topBefore);
}

TEST_P(EngineTest, TokensAreKeptOnlyAsHashes) {
  Board board(*engine->storage);
  auto [ana, token] = board.Register("Ana");
  // The plain token finds nobody; only its hash leads to the player, so the storage alone doesn't
  // give the tokens away.
  EXPECT_FALSE(engine->storage->PlayerOfToken(token));
  EXPECT_EQ(engine->storage->PlayerOfToken(TokenHash(token)), ana);
}

TEST_P(EngineTest, APatchOfAPlayerWithoutARecordIsNotFoundAndLeavesTheTimestamp) {
  Board board(*engine->storage);
  auto [ana, token] = board.Register("Ana");
  EXPECT_EQ(board.Call("PATCH", Score(ana), R"({"coin":5})", token).status, 404);
  board.Call("PUT", Score(ana), Whole("Ana", 1, 1, 1), token);
  const Json written = Json::parse(board.Call("GET", Score(ana)).body);
  // The stored time is the clock's Unix seconds moved by a fixed offset, so that it counts from
  // year one.
  EXPECT_EQ(written["timestamp"], 1'650'000'000 + kSecondsFromYearOneToUnixEpoch);
  // An hour passes before the patch; a renewed timestamp would be 3600 higher.
  board.now += std::chrono::hours(1);
  const Json patched = Json::parse(board.Call("PATCH", Score(ana), R"({"coin":5})", token).body);
  EXPECT_EQ(patched["coin"], 5);
  EXPECT_EQ(patched["timestamp"], written["timestamp"]);
}

// Runs each test of the group once per engine. SetUp compares the first name literally and takes
// the other branch for whatever else is given.
INSTANTIATE_TEST_SUITE_P(Engines, EngineTest, ::testing::Values("sqlite", "postgresql"));

// With bursts of two the third request at the same instant is refused and told to wait a second.
// Another address has its own allowance. One second on the steady clock gives the first address
// one request back.
TEST(LeaderboardApiTest, RequestsAreLimitedPerAddressAndWritesPerPlayer) {
  auto engine = Engine::Sqlite();
  Board board(*engine->storage, 1);  // one a second, bursts of two
  EXPECT_EQ(board.Call("GET", "/v1/seasons/202205/top", "", "", {}, "10.0.0.1").status, 200);
  EXPECT_EQ(board.Call("GET", "/v1/seasons/202205/top", "", "", {}, "10.0.0.1").status, 200);
  const ApiResponse limited = board.Call("GET", "/v1/seasons/202205/top", "", "", {}, "10.0.0.1");
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(limited.retryAfter, 1);
  EXPECT_EQ(board.Call("GET", "/v1/seasons/202205/top", "", "", {}, "10.0.0.2").status, 200);
  board.steady += std::chrono::seconds(1);
  EXPECT_EQ(board.Call("GET", "/v1/seasons/202205/top", "", "", {}, "10.0.0.1").status, 200);

  auto [ana, token] = board.Register("Ana");  // from 127.0.0.1
  int accepted = 0;
  // Four writes by one player, each from a fresh address, so the limit per address never applies.
  // The steady clock stands still, and the player's own limit lets two through.
  for (int address = 10; address < 14; ++address) {
    accepted += board.Call("PUT", Score(ana), Whole("Ana", 1, 1, 1), token, {}, "10.0.1." + std::to_string(address))
                    .status == 200;
  }
  EXPECT_EQ(accepted, 2);
}

}  // namespace
}  // namespace quorvix::server
