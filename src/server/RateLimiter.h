#pragma once
// Token buckets by key (an address, a player): each holds up to `burst` requests and refills at
// `perSecond`. A refused request learns how long until the next one would pass.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace quorvix::server {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  RateLimiter(double perSecond, double burst);

  // Zero when the request may go on; otherwise the whole seconds to wait (at least 1).
  int Take(const std::string& key, Clock::time_point now);

 private:
  struct Bucket {
    double tokens;
    Clock::time_point updated;
  };

  double perSecond_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace quorvix::server
