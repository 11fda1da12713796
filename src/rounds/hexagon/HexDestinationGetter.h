#pragma once
// The hexagon floors' strategy: a path from the cell a bot stands on to a random living cell
// within five steps, over living cells where a few draws find such a path. The position
// operations fail as not implemented.
#include <vector>

#include "characters/destination/IDestinationGetter.h"
#include "rounds/hexagon/HexCell.h"

namespace quorvix {

class HexDestinationGetter : public IDestinationGetter {
 public:
  static constexpr int kRange = 5;
  static constexpr int kDraws = 4;

  std::vector<HexCell*> Destinations;  // the cells last considered as targets

  // Empty when no living cell lies within range.
  std::vector<HexCell*> GetDestination(qv::GameObject& curCell) override;
  using IDestinationGetter::GetDestination;
};

}  // namespace quorvix
