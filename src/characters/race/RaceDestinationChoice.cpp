/*
 * Lets DestinationChoice select the destination, then draws x and z within its world box, which
 * spreads bots heading for the same one.
 */
#include "characters/race/RaceDestinationChoice.h"

#include "characters/destination/DestinationChoice.h"
#include "platform/engine/Random.h"

namespace quorvix {

qv::Vec3 RaceDestinationChoice::Pick(int& index, qv::Vec3 startPos, const std::vector<Destination>& destinations) {
  // Returns before ChooseAhead, whose result is used as a list index; index stays unchanged.
  if (destinations.empty()) return startPos;
  const int choice = DestinationChoice::ChooseAhead(index, startPos, destinations);
  const qv::Bounds box = DestinationChoice::WorldBox(destinations[choice]);
  const qv::Vec3 min = box.Min();
  const qv::Vec3 max = box.Max();
  const float x = qv::Random::Range(min.x, max.x);
  const float z = qv::Random::Range(min.z, max.z);
  return {x, box.center.y, z};
}

}  // namespace quorvix
