#pragma once
// A row of the wardrobe's list: four item cells.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace quorvix {

class InventoryCellViewElement;
struct InventoryScrollRowData;

class InventoryCellViewRow : public qv::Component {
 public:
  void SetData(std::shared_ptr<const InventoryScrollRowData> data);
  void RefreshCellView();

  std::vector<qv::Ref<InventoryCellViewElement>> cellViews;

 private:
  std::shared_ptr<const InventoryScrollRowData> data_;
};

}  // namespace quorvix
