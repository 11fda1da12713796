#pragma once
// The see-saw strategy: the race strategy's choice (nearest destination ahead within the next twelve,
// or the high road of its row), with the point drawn on the chosen box's centre line so that bots
// cross the planks along their middle; the finish target spreads over its whole width.
#include "characters/destination/IDestinationGetter.h"

namespace quorvix {

class SeeSawDestGetter : public IDestinationGetter {
 public:
  static constexpr float kFinishMargin = 1;  // share of the width, for the course's last destination

  qv::Vec3 GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                          float shrinkAmount) override;
  using IDestinationGetter::GetDestination;
};

}  // namespace quorvix
