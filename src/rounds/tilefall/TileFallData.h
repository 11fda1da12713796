#pragma once
// One authored layout of the three phases: per phase, strings of comma-separated integers whose
// concatenation gives one value per tile, 1 for solid and anything else for falling.
#include <string>
#include <vector>

namespace quorvix {

struct TileFallData {
  std::vector<std::string> dataPhase1;
  std::vector<std::string> dataPhase2;
  std::vector<std::string> dataPhase3;
};

}  // namespace quorvix
