/*
 * Converts outcomes to and from their names through one table, so both directions agree.
 */
#include "platform/services/ads/AdOutcome.h"

#include <array>
#include <utility>

namespace qv {

namespace {
constexpr std::array<std::pair<std::string_view, AdOutcome>, 4> kNames{{
    {"complete", AdOutcome::Complete},
    {"skip", AdOutcome::Skip},
    {"unavailable", AdOutcome::Unavailable},
    {"fail", AdOutcome::Fail},
}};
}  // namespace

// The match is exact and case-sensitive; on false, outcome keeps its old value.
bool ParseAdOutcome(std::string_view text, AdOutcome& outcome) {
  for (const auto& [name, value] : kNames) {
    if (name == text) {
      outcome = value;
      return true;
    }
  }
  return false;
}

std::string_view AdOutcomeName(AdOutcome outcome) {
  for (const auto& [name, value] : kNames) {
    if (value == outcome) return name;
  }
  // Reached only by a value without a table entry.
  return "";
}

}  // namespace qv
