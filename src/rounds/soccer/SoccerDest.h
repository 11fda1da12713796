#pragma once
// The Soccer strategy. The bots read the two balls from the registry and choose their own targets
// around them, so both position operations answer the zero vector; the map has no cell grid.
#include "characters/destination/IDestinationGetter.h"

namespace quorvix {

class SoccerDest : public IDestinationGetter {
 public:
  qv::Vec3 GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                          float shrinkAmount) override;
  qv::Vec3 GetClosestBackward(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                              float shrinkAmount) override;
};

}  // namespace quorvix
