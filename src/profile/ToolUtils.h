#pragma once
// Small shared utilities: Unix time, network reachability, delayed calls and integer lists.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace quorvix {

class ToolUtils {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  using ReachabilityCheck = std::function<bool()>;

  // Replaces the wall clock (tests, replays); an empty function restores the system clock.
  static void SetClock(Clock clock);
  // Whole seconds since 1970-01-01 00:00 UTC, the fraction dropped.
  static int64_t GetCurrentUnixTimestampSeconds();

  // The app hands in the device's report (qv::Device::InternetReachable); until then, and after an
  // empty function, the network counts as unreachable.
  static void SetReachabilityCheck(ReachabilityCheck check);
  // Whether the device reports some network reachability; no request is made.
  static bool IsInternetAvailable();

  // Runs `functionWantDelay` (when set) after `timeDelay` seconds of game time, or after one frame
  // when the delay is not positive. The sequence belongs to `owner` and ends with it.
  static qv::RoutineId DelayFunction(qv::Component& owner, std::function<void()> functionWantDelay,
                                     float timeDelay = 0);

  // `s` split at `separator`, empty pieces dropped, each piece a decimal integer (surrounding
  // spaces and a sign allowed). A piece that is not one throws std::invalid_argument, which stops
  // the caller's update as a wrongly typed value would.
  static std::vector<int32_t> SplitStringToArrayInt(std::string_view s, char separator);
};

}  // namespace quorvix
