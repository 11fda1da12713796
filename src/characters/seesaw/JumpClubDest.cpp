/*
 * Registers the strategy as a component; its behaviour comes from IDestinationGetter.
 */
#include "characters/seesaw/JumpClubDest.h"

#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(JumpClubDest);

}  // namespace quorvix
