#pragma once
// How the four race strategies pick a bot's next target: the nearest destination ahead within the
// next twelve, swapped for a higher one of the same row when there is one, and a random point on it.
#include <vector>

#include "characters/destination/Destination.h"
#include "platform/math/Bounds.h"
#include "platform/math/Math.h"

namespace quorvix {

class RaceDestinationChoice {
 public:
  static constexpr int kWindow = 12;
  static constexpr float kMinAhead = 1.5f;       // z a destination must lie beyond the bot
  static constexpr float kSameRow = 0.5f;        // z difference of destinations in one row
  static constexpr float kHigherRoad = 2;        // height that makes a row's destination the high road

  // Moves `index` to the nearest destination ahead (0 when none is ahead) and returns a point on the
  // chosen one; the bot's own position for an empty course.
  static qv::Vec3 Pick(int& index, qv::Vec3 startPos, const std::vector<Destination>& destinations);

  // The renderer's world box: the mesh's box carried through the object's transform.
  static qv::Bounds WorldBox(const Destination& destination);
};

}  // namespace quorvix
