/*
 * Leaves the pick to RaceDestinationChoice, which moves index along the course; with an empty list
 * the bot's own position comes back.
 */
#include "characters/race/Race3DestGetter.h"

#include "characters/race/RaceDestinationChoice.h"
#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(Race3DestGetter);

qv::Vec3 Race3DestGetter::GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                                          float) {
  return RaceDestinationChoice::Pick(index, startPos, destinations);
}

}  // namespace quorvix
