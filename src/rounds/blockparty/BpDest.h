#pragma once
// The Block Party strategy: the next block is the one nearest ahead in z among a few after the
// bot's current one, often swapped for another block of the same row (another lane), and a lane
// across it: anywhere over a gap, away from the edges of a low block.
#include "characters/destination/IDestinationGetter.h"

namespace quorvix {

class BpDest : public IDestinationGetter {
 public:
  static constexpr int kOtherLanePercent = 40;  // a draw in [0, 100) above this takes the other lane
  static constexpr float kDeepRowHeight = -40;  // a row this low is not yet a choice of lanes
  static constexpr float kLowBlockMargin = 0.25f;  // share of a low block's width kept clear each side
  // z within which blocks stand in one row: an upright row's blocks share their z but for rounding.
  static constexpr float kSameRowZ = 1e-3f;


  qv::Vec3 GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                          float shrinkAmount) override;
  qv::Transform* GetBlock(int& index, qv::Vec3& DestinationX, qv::Vec3 startPos,
                          std::vector<Destination>& destinations) override;
  qv::Vec3 GetClosestBackward(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                              float shrinkAmount) override;
};

}  // namespace quorvix
