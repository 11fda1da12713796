#pragma once
// One event parameter in the kinds the service keeps: text, integer or double.
#include <cstdint>
#include <string>
#include <variant>

namespace qv {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;
};

}  // namespace qv
