#pragma once
// The race strategy, one for every race course: the nearest destination ahead, or the high road of
// its row.
#include "characters/destination/IDestinationGetter.h"

namespace quorvix {

class RaceDestGetter : public IDestinationGetter {
 public:
  // shrinkAmount is not used on races.
  qv::Vec3 GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                          float shrinkAmount) override;
  using IDestinationGetter::GetDestination;
};

}  // namespace quorvix
