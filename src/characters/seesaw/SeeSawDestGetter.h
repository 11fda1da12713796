#pragma once
// The see-saw strategy: the race strategy's choice (nearest destination ahead within the next twelve,
// or the high road of its row), with the point drawn on the chosen box's centre line so that bots
// cross the planks along their middle; the finish target spreads over its whole width.
#include "characters/destination/IDestinationGetter.h"
#include "platform/math/Bounds.h"

namespace quorvix {

class SeeSawDestGetter : public IDestinationGetter {
 public:
  static constexpr int kWindow = 12;
  static constexpr float kMinAhead = 1.5f;  // z a destination must lie beyond the bot
  static constexpr float kSameRow = 0.5f;   // z difference of destinations in one row
  static constexpr float kHigherRoad = 2;   // height that makes a row's destination the high road
  static constexpr float kFinishMargin = 1;  // share of the width, for the course's last destination

  qv::Vec3 GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                          float shrinkAmount) override;
  using IDestinationGetter::GetDestination;

 private:
  static int Choose(int& index, qv::Vec3 startPos, const std::vector<Destination>& destinations);
  static qv::Bounds WorldBox(const Destination& destination);
};

}  // namespace quorvix
