#pragma once
// A section footer of the wardrobe's list: room below the section's last row.
#include "platform/engine/Component.h"

namespace quorvix {

struct FooterInventoryScrollData;

class InventoryCellViewFooter : public qv::Component {
 public:
  void SetData(const FooterInventoryScrollData&) {}
};

}  // namespace quorvix
