#pragma once
// How the local provider's videos end (--ads).
#include <string_view>

namespace qv {

enum class AdOutcome {
  Complete,     // watched to the end, the reward is granted
  Skip,         // closed before the end, no reward
  Unavailable,  // no video is ever ready
  Fail,         // ready, but showing fails
};

// "complete", "skip", "unavailable", "fail"; false for anything else.
bool ParseAdOutcome(std::string_view text, AdOutcome& outcome);
std::string_view AdOutcomeName(AdOutcome outcome);

}  // namespace qv
