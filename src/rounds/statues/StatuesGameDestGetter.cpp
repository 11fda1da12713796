/*
 * Picks a bot's next aim point: a random spot in the world box of a destination ahead, with x held
 * close to the bot's own. An empty list gives back the start position.
 */
#include "rounds/statues/StatuesGameDestGetter.h"

#include <algorithm>

#include "characters/destination/DestinationChoice.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"

namespace quorvix {

QV_COMPONENT(StatuesGameDestGetter);

qv::Vec3 StatuesGameDestGetter::GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                                               float) {
  if (destinations.empty()) return startPos;
  const int choice = DestinationChoice::ChooseAhead(index, startPos, destinations, kMinAhead);
  const qv::Bounds box = DestinationChoice::WorldBox(destinations[choice]);
  const qv::Vec3 min = box.Min();
  const qv::Vec3 max = box.Max();
  // For a bot at x = 1 the limits are -1 and 3, so a draw of -3.5 becomes -1.
  const float x = std::clamp(qv::Random::Range(min.x, max.x), startPos.x - kSideReach, startPos.x + kSideReach);
  return {x, box.center.y, qv::Random::Range(min.z, max.z)};
}

}  // namespace quorvix
