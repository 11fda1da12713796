#pragma once
// The rows of the wardrobe's list: a section header, a row of up to four item cells, a section
// footer. Cells are shared with the cell views that show them.
#include <array>
#include <cstdint>
#include <memory>

#include "profile/InventoryDataItem.h"

namespace quorvix {

class InventoryScrollerController;

struct InventoryScrollElementData {
  int32_t rowIndex = 0;  // of its row in the list
  int32_t itemIndexInRow = 0;
  InventoryDataItem itemData;
  bool isUnlocked = false;  // owned
  bool isSelected = false;  // highlighted
  bool isCurrentUse = false;  // worn
  bool isEmojiUsed = false;  // the emote sits in a slot
  int32_t emojiSlotId = 0;  // the first slot holding it, counted from 1
  InventoryScrollerController* inventoryScrollerController = nullptr;
};

struct InventoryScrollData {
  virtual ~InventoryScrollData() = default;
};

struct HeaderInventoryScrollData : InventoryScrollData {
  explicit HeaderInventoryScrollData(InventoryHeaderType headerType) : type(headerType) {}
  InventoryHeaderType type;
};

struct InventoryScrollRowData : InventoryScrollData {
  static constexpr int kCells = 4;
  std::array<std::shared_ptr<InventoryScrollElementData>, kCells> cellDatas;  // unfilled: null
};

struct FooterInventoryScrollData : InventoryScrollData {};

}  // namespace quorvix
