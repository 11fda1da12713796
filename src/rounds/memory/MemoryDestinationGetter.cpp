/*
 * Registers MemoryDestinationGetter with the engine; it adds no behaviour here.
 */
#include "rounds/memory/MemoryDestinationGetter.h"

#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(MemoryDestinationGetter);

}  // namespace quorvix
