#pragma once
// A wall clock the test sets by hand, installed into ToolUtils for the life of the fixture.
#include <chrono>
#include <cstdint>

#include "profile/ToolUtils.h"

namespace quorvix::testing {

class ManualClock {
 public:
  ManualClock() {
    ToolUtils::SetClock([this] { return now; });
  }
  ~ManualClock() { ToolUtils::SetClock({}); }
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  void SetUnixSeconds(int64_t seconds) { now = std::chrono::system_clock::time_point(std::chrono::seconds(seconds)); }
  void Advance(std::chrono::system_clock::duration by) { now += by; }

  std::chrono::system_clock::time_point now{};
};

}  // namespace quorvix::testing
