#pragma once
// What the ad-mediation service reports about one shown ad, as analytics needs it.
#include <optional>
#include <string>

namespace quorvix {

struct ImpressionData {
  std::string mediationPlatform;
  std::string adNetwork;
  std::string instanceName;
  std::string adUnit;
  // In US dollars; empty when the impression carries none.
  std::optional<double> revenue;
};

}  // namespace quorvix
