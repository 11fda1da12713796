#pragma once
// The Planet strategy. Its bots take their destinations from the planet's manager, so the
// registry has nothing to hand out here: the position operations fail as not implemented and the
// cell path is empty.
#include "characters/destination/IDestinationGetter.h"

namespace quorvix {

class PlanetDestinationGetter : public IDestinationGetter {
 public:
  std::vector<HexCell*> GetDestination(qv::GameObject& curCell) override;
  using IDestinationGetter::GetDestination;
};

}  // namespace quorvix
