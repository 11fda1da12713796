#pragma once
// The pick shared by the course strategies: the nearest destination ahead within the next twelve,
// swapped for a higher one of the same row (the high road) when there is one.
#include <vector>

#include "characters/destination/Destination.h"
#include "platform/math/Bounds.h"
#include "platform/math/Math.h"

namespace quorvix {

class DestinationChoice {
 public:
  static constexpr int kWindow = 12;
  static constexpr float kMinAhead = 1.5f;   // z a destination must lie beyond the bot
  static constexpr float kSameRow = 0.5f;    // z difference of destinations in one row
  static constexpr float kHigherRoad = 2;    // height that makes a row's destination the high road

  // The chosen destination's index, with `index` moved to the nearest one more than minAhead ahead
  // (0 when none is, so the next search starts from the beginning). The list must not be empty.
  static int ChooseAhead(int& index, qv::Vec3 startPos, const std::vector<Destination>& destinations,
                         float minAhead = kMinAhead);

  // The renderer's world box: the mesh's box carried through the object's transform.
  static qv::Bounds WorldBox(const Destination& destination);
};

}  // namespace quorvix
