#include "rounds/tilefall/TileFallDestinationGetter.h"

#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(TileFallDestinationGetter);

}  // namespace quorvix
