/*
 * Registers the component; the strategy adds no behaviour of its own.
 */
#include "rounds/crownsteal/CrownStealDestGetter.h"

#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(CrownStealDestGetter);

}  // namespace quorvix
