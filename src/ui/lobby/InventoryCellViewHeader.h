#pragma once
// A section header of the wardrobe's list: "Owned" or "Claim".
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class GameObject;
}  // namespace qv

namespace quorvix {

struct HeaderInventoryScrollData;

class InventoryCellViewHeader : public qv::Component {
 public:
  void SetData(const HeaderInventoryScrollData& data);

  qv::Ref<qv::GameObject> goOwned;
  qv::Ref<qv::GameObject> goClaim;
};

}  // namespace quorvix
