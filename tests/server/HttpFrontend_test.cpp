/*
 * Runs the real HTTP server on a loopback port and talks to it with a client, to check what only
 * shows over the wire: the size limit, the Retry-After header and what ends up in the log.
 */
#include "server/HttpFrontend.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "server/ServerLog.h"
#include "server/SqliteStorage.h"

namespace quorvix::server {
namespace {

// A server on a free loopback port for one test, its log captured.
class HttpFrontendTest : public ::testing::Test {
 protected:
  // The log is redirected before the server binds, so nothing it writes is missed. Serving blocks,
  // hence its own thread, started once the port is known.
  HttpFrontendTest() : storage(":memory:"), api(storage, Settings()), frontend(api) {
    previous = std::cerr.rdbuf(logged.rdbuf());
    log::Threshold() = log::Level::Debug;
    port = frontend.Bind("127.0.0.1", 0);
    serving = std::thread([this] { frontend.Serve(); });
  }
  // The thread must be joined before std::cerr gets its buffer back, as it may log until then, and
  // before the members it uses are destroyed.
  ~HttpFrontendTest() override {
    frontend.Stop();
    serving.join();
    std::cerr.rdbuf(previous);
    log::Threshold() = log::Level::Info;
  }
  static ApiSettings Settings() {
    ApiSettings settings;
    settings.requestsPerSecond = 2;
    return settings;
  }

  SqliteStorage storage;
  LeaderboardApi api;
  HttpFrontend frontend;
  int port = -1;
  std::thread serving;
  std::ostringstream logged;
  std::streambuf* previous = nullptr;
};

TEST_F(HttpFrontendTest, OversizedBodiesAreRefusedLimitsSayWhenToRetryAndTokensNeverReachTheLog) {
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  auto registered = client.Post("/v1/players", R"({"name":"Ana"})", "application/json");
  ASSERT_TRUE(registered);
  ASSERT_EQ(registered->status, 201);
  const auto answer = nlohmann::json::parse(registered->body);
  const std::string token = answer["token"];
  const std::string path = "/v1/seasons/202205/scores/" + answer["userid"].get<std::string>();
  const httplib::Headers bearer = {{"Authorization", "Bearer " + token}};

  // One byte above the limit.
  auto oversized = client.Put(path, bearer, std::string(kLargestBody + 1, ' '), "application/json");
  ASSERT_TRUE(oversized);
  EXPECT_EQ(oversized->status, 413);

  int limited = 0;
  std::string retryAfter;
  // Stops at the first refusal. At two requests a second the next is due within half a second, and
  // since the header counts whole seconds it says 1.
  for (int i = 0; i < 6 && !limited; ++i) {
    auto response = client.Put(path, bearer, R"({"username":"Ana","trophy":1,"level":1,"coin":1})", "application/json");
    ASSERT_TRUE(response);
    if (response->status == 429) {
      ++limited;
      retryAfter = response->get_header_value("Retry-After");
    }
  }
  EXPECT_EQ(limited, 1);
  EXPECT_EQ(retryAfter, "1");
  // Finding the path proves that the log was captured; without it the missing token would prove
  // nothing.
  EXPECT_NE(logged.str().find("PUT " + path), std::string::npos);
  EXPECT_EQ(logged.str().find(token), std::string::npos);
}

}  // namespace
}  // namespace quorvix::server
