#pragma once
// How the four race strategies pick a bot's next target: the shared pick ahead (with the high
// road), then a random point on the chosen destination.
#include <vector>

#include "characters/destination/Destination.h"
#include "platform/math/Math.h"

namespace quorvix {

class RaceDestinationChoice {
 public:
  // Moves `index` to the nearest destination ahead (0 when none is ahead) and returns a point on the
  // chosen one; the bot's own position for an empty course.
  static qv::Vec3 Pick(int& index, qv::Vec3 startPos, const std::vector<Destination>& destinations);
};

}  // namespace quorvix
