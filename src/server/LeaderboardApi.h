#pragma once
// The leaderboard's HTTP API without the transport: a request in, a response out. Registration
// makes a player id and a secret token (kept only as a hash); writes need the player's own token;
// everything is rate-limited per address, and writes also per player. Refused requests change
// nothing.
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <tuple>
#include <string>

#include "server/RateLimiter.h"
#include "server/Storage.h"

namespace quorvix::server {

struct ApiRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> query;
  std::string body;
  std::string authorization;  // the Authorization header, empty when absent
  std::string address;        // the client's address
};

struct ApiResponse {
  int status = 200;
  std::string body;      // JSON
  int retryAfter = 0;    // seconds, for 429
};

struct ApiSettings {
  double requestsPerSecond = 50;  // per address and per player
  std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };
  std::function<RateLimiter::Clock::time_point()> steadyClock = [] { return RateLimiter::Clock::now(); };
  std::function<std::string()> newUserId;  // empty: random
  std::function<std::string()> newToken;   // empty: random
};

class LeaderboardApi {
 public:
  LeaderboardApi(Storage& storage, ApiSettings settings);

  ApiResponse Handle(const ApiRequest& request);

 private:
  ApiResponse Serve(const ApiRequest& request);
  ApiResponse TopList(int32_t season, RankBy by, int limit);
  void SeasonChanged(int32_t season);

  Storage& storage_;
  ApiSettings settings_;
  RateLimiter byAddress_;
  RateLimiter byPlayer_;

  // The rank cache: each top list's answer, kept until a write to its season. A list read while a
  // write lands is not kept, since its season's generation moved on meanwhile.
  struct CachedTop {
    uint64_t generation;
    std::string body;
  };
  std::mutex cacheMutex_;
  std::map<std::tuple<int32_t, int, int>, CachedTop> topLists_;
  std::map<int32_t, uint64_t> generations_;
};

}  // namespace quorvix::server
