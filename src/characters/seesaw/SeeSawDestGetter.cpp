/*
 * Chooses a destination ahead and draws a point in its world box: x within a margin taken from
 * both sides, y at the box centre, z anywhere along its depth.
 */
#include "characters/seesaw/SeeSawDestGetter.h"

#include "characters/destination/DestinationChoice.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"

namespace quorvix {

QV_COMPONENT(SeeSawDestGetter);

qv::Vec3 SeeSawDestGetter::GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                                          float shrinkAmount) {
  // With no destinations the bot's target is its own start position, and the index stays as it
  // was.
  if (destinations.empty()) return startPos;
  const int choice = DestinationChoice::ChooseAhead(index, startPos, destinations);
  const qv::Bounds box = DestinationChoice::WorldBox(destinations[choice]);
  const qv::Vec3 min = box.Min();
  const qv::Vec3 max = box.Max();
  const float width = max.x - min.x;
  const bool last = choice == static_cast<int>(destinations.size()) - 1;
  // With the whole width as margin the range runs backwards over the full box.
  const float margin = (last ? kFinishMargin : shrinkAmount) * width;
  // For a box from x 10 to 14, a shrink of 0.5 gives a margin of 2 and leaves only x 12. The last
  // destination's margin of 4 gives the range 14 to 10.
  const float x = qv::Random::Range(min.x + margin, max.x - margin);
  const float z = qv::Random::Range(min.z, max.z);
  return {x, box.center.y, z};
}

}  // namespace quorvix
