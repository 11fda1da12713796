/*
 * Hands each request to the shared race pick, which also moves the caller's index to the chosen
 * destination.
 */
#include "characters/race/RaceDestGetter.h"

#include "characters/race/RaceDestinationChoice.h"

namespace quorvix {

qv::Vec3 RaceDestGetter::GetDestination(int& index, qv::Vec3 startPos, std::vector<Destination>& destinations,
                                         float) {
  return RaceDestinationChoice::Pick(index, startPos, destinations);
}

}  // namespace quorvix
