#pragma once
// The Statues strategy: the nearest destination more than 3 units ahead (the high road of its row
// when there is one), and a point on it no more than 2 units to either side of the bot.
#include "characters/destination/IDestinationGetter.h"

namespace quorvix {

class StatuesGameDestGetter : public IDestinationGetter {
 public:
  static constexpr float kMinAhead = 3;
  static constexpr float kSideReach = 2;

  qv::Vec3 GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                          float shrinkAmount) override;
};

}  // namespace quorvix
