/*
 * Keeps a replaceable clock and a replaceable network check for the process, and adds a delayed
 * call and an integer-list parser. The setters overwrite function-local statics that the getters
 * read on each call, so a replacement counts from the next call on. Delayed calls are coroutines
 * started on the owner component.
 */
#include "profile/ToolUtils.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace quorvix {
namespace {

ToolUtils::Clock& CurrentClock() {
  // Built on first use, so SetClock also works during static initialisation of another source
  // file.
  static ToolUtils::Clock clock;
  return clock;
}

ToolUtils::ReachabilityCheck& CurrentReachabilityCheck() {
  static ToolUtils::ReachabilityCheck check;
  return check;
}

int32_t ParseInt(std::string_view piece) {
  const auto first = piece.find_first_not_of(" \t");
  const auto last = piece.find_last_not_of(" \t");
  // A piece of blanks only leaves this empty, and the test below rejects it.
  std::string_view digits = first == std::string_view::npos ? std::string_view{} : piece.substr(first, last - first + 1);
  // std::from_chars takes a leading '-' but no '+'.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int32_t value = 0;
  const char* end = digits.data() + digits.size();
  auto [stop, error] = std::from_chars(digits.data(), end, value);
  // The stop test refuses trailing text such as "12a"; the error code covers overflow such as
  // 2147483648.
  if (digits.empty() || error != std::errc() || stop != end) {
    throw std::invalid_argument("not a 32-bit decimal integer: \"" + std::string(piece) + "\"");
  }
  return value;
}

// The function is taken by value because the coroutine outlives the call that started it.
qv::Routine Delay(std::function<void()> functionWantDelay, float timeDelay) {
  if (timeDelay > 0) {
    co_await qv::WaitSeconds{timeDelay};
  } else {
    co_await qv::NextFrame{};
  }
  if (functionWantDelay) functionWantDelay();
}

}  // namespace

void ToolUtils::SetClock(Clock clock) { CurrentClock() = std::move(clock); }

int64_t ToolUtils::GetCurrentUnixTimestampSeconds() {
  const Clock& clock = CurrentClock();
  const auto now = clock ? clock() : std::chrono::system_clock::now();
  return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

void ToolUtils::SetReachabilityCheck(ReachabilityCheck check) { CurrentReachabilityCheck() = std::move(check); }

bool ToolUtils::IsInternetAvailable() {
  const ReachabilityCheck& check = CurrentReachabilityCheck();
  return check && check();
}

qv::RoutineId ToolUtils::DelayFunction(qv::Component& owner, std::function<void()> functionWantDelay, float timeDelay) {
  return owner.StartRoutine(Delay(std::move(functionWantDelay), timeDelay));
}

std::vector<int32_t> ToolUtils::SplitStringToArrayInt(std::string_view s, char separator) {
  std::vector<int32_t> values;
  size_t start = 0;
  // With `<=`, the last piece is handled even when empty, and start = size + 1 then ends the loop.
  // "3,,-4" gives 3 and -4.
  while (start <= s.size()) {
    size_t stop = s.find(separator, start);
    if (stop == std::string_view::npos) stop = s.size();
    const std::string_view piece = s.substr(start, stop - start);
    if (!piece.empty()) values.push_back(ParseInt(piece));
    start = stop + 1;
  }
  return values;
}

}  // namespace quorvix
