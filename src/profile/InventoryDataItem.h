#pragma once
// One item of the wardrobe catalogue: its kind, rarity, id (the appearance service's and the
// preference keys') and the sprite of its cell picture.
#include <string>

#include "profile/InventoryTypes.h"

namespace quorvix {

struct InventoryDataItem {
  InventoryItemType type = InventoryItemType::Face;
  InventoryItemRarelity rarelity = InventoryItemRarelity::Common;
  std::string id;
  std::string image;
};

}  // namespace quorvix
