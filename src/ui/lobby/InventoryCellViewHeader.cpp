/*
 * Shows the label that fits the section's type and hides the other one; a type that is neither
 * Owned nor Claim would leave both hidden.
 */
#include "ui/lobby/InventoryCellViewHeader.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "ui/lobby/InventoryScrollData.h"

namespace quorvix {

QV_COMPONENT(InventoryCellViewHeader,
             fields.Add("goOwned", &InventoryCellViewHeader::goOwned).Add("goClaim", &InventoryCellViewHeader::goClaim));

void InventoryCellViewHeader::SetData(const HeaderInventoryScrollData& data) {
  if (goOwned) goOwned->SetActive(data.type == InventoryHeaderType::Owned);
  if (goClaim) goClaim->SetActive(data.type == InventoryHeaderType::Claim);
}

}  // namespace quorvix
