#pragma once
// The wardrobe catalogue (assets/catalog/inventory.json): every face, body of each model, horn
// shape, horn colour and emote with its rarity, in display order. Cell pictures are the painted
// item pictures (ItemPictures); an emote shows its own icon from the emote catalogue.
#include <optional>
#include <string_view>
#include <vector>

#include "profile/InventoryDataItem.h"

namespace quorvix {

class EmojiCatalog;

class InventoryCatalog {
 public:
  // Nothing (with an error line naming the entry) for text that is not a valid catalogue.
  static std::optional<InventoryCatalog> Parse(std::string_view json, const EmojiCatalog& emotes);

  std::vector<InventoryDataItem> listItemDinoSkin;
  std::vector<InventoryDataItem> listItemDragonSkin;
  std::vector<InventoryDataItem> listItemBirdSkin;
  std::vector<InventoryDataItem> listItemFace;
  std::vector<InventoryDataItem> listItemHorn;
  std::vector<InventoryDataItem> listItemHornSkin;
  std::vector<InventoryDataItem> listItemEmoji;
};

}  // namespace quorvix
