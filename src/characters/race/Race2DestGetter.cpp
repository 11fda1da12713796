/*
 * Passes the choice to RaceDestinationChoice, which updates index and returns a random point on
 * the chosen destination; the last argument is ignored.
 */
#include "characters/race/Race2DestGetter.h"

#include "characters/race/RaceDestinationChoice.h"
#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(Race2DestGetter);

qv::Vec3 Race2DestGetter::GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                                          float) {
  return RaceDestinationChoice::Pick(index, startPos, destinations);
}

}  // namespace quorvix
