#pragma once
// Where the app's replays meet the match flow: it hears when a match starts, before anything of
// the match is drawn (so that it can seed the match and begin its record), and the result screen
// offers to watch the match again when the app can show it.
#include <functional>

namespace quorvix {

struct MatchReplay {
  static inline std::function<void()> matchStarting;
  // Empty while there is no replay to watch (a replay playing, or none recorded).
  static inline std::function<void()> watchAgain;
};

}  // namespace quorvix
