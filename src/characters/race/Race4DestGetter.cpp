/*
 * Delegates to RaceDestinationChoice without the shrink amount; index is passed by reference, so
 * the caller sees which destination was chosen.
 */
#include "characters/race/Race4DestGetter.h"

#include "characters/race/RaceDestinationChoice.h"
#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(Race4DestGetter);

qv::Vec3 Race4DestGetter::GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                                          float) {
  return RaceDestinationChoice::Pick(index, startPos, destinations);
}

}  // namespace quorvix
