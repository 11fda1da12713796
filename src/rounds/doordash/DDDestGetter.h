#pragma once
// The Door Dash strategy: the nearest destination ahead that is not a door known to be solid
// (doors aimed through, on their centre line), and, after a solid door, a way back toward a door
// of the row known to break.
#include "characters/destination/IDestinationGetter.h"

namespace quorvix {

class DDDestGetter : public IDestinationGetter {
 public:
  static constexpr int kAheadWindow = 13;
  static constexpr float kMinAhead = 1.5f;      // z a destination must lie beyond the bot
  static constexpr float kGroundMargin = 0.35f;  // share of a ground destination's width kept clear
  static constexpr float kAimThroughDoor = 8;   // z added to a door's point so the bot runs through
  static constexpr int kDoorsBehind = 7;
  static constexpr int kDoorsAhead = 6;
  static constexpr float kSameRowZ = 5;         // z from the bot of a known breakable door
  static constexpr int kWayBehind = 14;
  static constexpr int kWayAhead = 8;
  static constexpr float kWayZ = 12;
  static constexpr float kWayX = 5;             // x from the breakable door of the way there

  qv::Vec3 GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                          float shrinkAmount) override;
  qv::Vec3 GetClosestBackward(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                              float shrinkAmount) override;
};

}  // namespace quorvix
