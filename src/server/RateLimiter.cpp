/*
 * Charges one token per request against a bucket kept for the request's key, refilling it from the
 * time passed since its last use instead of by a timer.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace quorvix::server {

namespace {
// Past this many keys, buckets that have refilled are forgotten: they hold nothing worth keeping.
constexpr size_t kKeysBeforePruning = 100'000;
}  // namespace

RateLimiter::RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(std::max(1.0, burst)) {}

int RateLimiter::Take(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (buckets_.size() > kKeysBeforePruning) {
    std::erase_if(buckets_, [&](const auto& entry) {
      const double seconds = std::chrono::duration<double>(now - entry.second.updated).count();
      return entry.second.tokens + seconds * perSecond_ >= burst_;
    });
  }
  auto [found, added] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& bucket = found->second;
  // A time before the last update counts as zero seconds, so it adds no tokens and takes none
  // away.
  const double seconds = std::chrono::duration<double>(now - bucket.updated).count();
  bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, seconds) * perSecond_);
  bucket.updated = now;
  if (bucket.tokens >= 1) {
    bucket.tokens -= 1;
    return 0;
  }
  // With 0.25 tokens left and 0.5 per second, 0.75 / 0.5 is 1.5, rounded up to 2 seconds.
  return std::max(1, static_cast<int>(std::ceil((1 - bucket.tokens) / perSecond_)));
}

}  // namespace quorvix::server
