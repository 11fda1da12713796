#pragma once
// Why an ad could not be shown.
#include <string_view>

namespace TelvaneEventTracker {

enum class AdsFailReason { no_fills = 0, no_internet = 1, low_fps = 2 };

// The enumerator's name, the value analytics sends.
constexpr std::string_view EnumName(AdsFailReason value) {
  switch (value) {
    case AdsFailReason::no_fills: return "no_fills";
    case AdsFailReason::no_internet: return "no_internet";
    case AdsFailReason::low_fps: return "low_fps";
  }
  return "";
}

}  // namespace TelvaneEventTracker
