#pragma once
// What the service tells about its latest fetch.
#include <chrono>

namespace qv {

enum class LastFetchStatus { Success, Failure, Pending };

// Other: no fetch has failed yet, or the failure has no reason of its own.
enum class FetchFailureReason { Other, Throttled, Error };

struct FetchInfo {
  // Failure with reason Other until the first fetch of the process ends.
  LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
  FetchFailureReason failureReason = FetchFailureReason::Other;
  // When the values now fetched were last read from the source (the epoch when never).
  std::chrono::system_clock::time_point fetchTime;
  // Fetches before this time fail as throttled (the epoch when not throttled).
  std::chrono::system_clock::time_point throttledEndTime;
};

}  // namespace qv
