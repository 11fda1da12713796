#pragma once
// What the mediation service reports about one shown ad.
#include <optional>
#include <string>

namespace qv {

struct AdImpressionData {
  std::string mediationPlatform;
  std::string adNetwork;
  std::string instanceName;
  std::string adUnit;
  std::optional<double> revenue;  // US dollars; empty when the network reports none
};

}  // namespace qv
