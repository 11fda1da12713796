/*
 * Answers the cell path request with an empty list, whatever object is given.
 */
#include "rounds/planet/PlanetDestinationGetter.h"

#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(PlanetDestinationGetter);

std::vector<HexCell*> PlanetDestinationGetter::GetDestination(qv::GameObject&) { return {}; }

}  // namespace quorvix
