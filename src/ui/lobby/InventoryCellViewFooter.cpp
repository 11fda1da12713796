/*
 * Registers the footer component, which has no fields to bind.
 */
#include "ui/lobby/InventoryCellViewFooter.h"

#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(InventoryCellViewFooter);

}  // namespace quorvix
