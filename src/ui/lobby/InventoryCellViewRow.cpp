/*
 * Spreads one row of list data over its cells and redraws them on request.
 */
#include "ui/lobby/InventoryCellViewRow.h"

#include "platform/engine/ComponentRegistry.h"
#include "ui/lobby/InventoryCellViewElement.h"
#include "ui/lobby/InventoryScrollData.h"

namespace quorvix {

QV_COMPONENT(InventoryCellViewRow, fields.Add("cellViews", &InventoryCellViewRow::cellViews));

void InventoryCellViewRow::SetData(std::shared_ptr<const InventoryScrollRowData> data) {
  data_ = std::move(data);
  for (size_t i = 0; i < cellViews.size(); ++i) {
    if (!cellViews[i]) continue;
    // A short row hands null to its spare cells, which hides them: with 2 items and 4 cells, cells
    // 2 and 3 are cleared.
    cellViews[i]->SetData(data_ && i < data_->cellDatas.size() ? data_->cellDatas[i] : nullptr);
  }
}

void InventoryCellViewRow::RefreshCellView() {
  for (const qv::Ref<InventoryCellViewElement>& cell : cellViews) {
    if (cell) cell->RefreshData();
  }
}

}  // namespace quorvix
