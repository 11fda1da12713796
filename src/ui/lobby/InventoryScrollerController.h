#pragma once
// The wardrobe's list: the catalogue (assets/catalog), the rows of the selected tab and model as
// the data source of a recycling list view, selecting and wearing items, and the emote slots.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/ListViewDataSource.h"
#include "profile/CharacterModelType.h"
#include "profile/InventoryDataItem.h"
#include "ui/lobby/InventoryScrollData.h"

namespace qv {
class GameObject;
class ListView;
}  // namespace qv

namespace quorvix {

class InventoryController;

class InventoryScrollerController : public qv::Component, public qv::ListViewDataSource {
 public:
  static constexpr int numberOfCellsPerColumn = 4;
  static constexpr float kHeaderSize = 90;
  static constexpr float kRowSize = 230;
  static constexpr float kFooterSize = 50;
  static constexpr const char* kFirstEmojiId = "00";

  void ReloadScrollData();
  // Every item of the tab (bodies of the model) in catalogue order, all of them owned; and the id
  // in use on that tab.
  void GetListItem(InventoryTab inventoryTab, CharacterModelType characterModelType,
                   std::vector<InventoryDataItem>& listOwned, std::vector<InventoryDataItem>& listNotOwn,
                   std::string& currentUseID) const;
  // The items of the chosen kinds and rarity, split by their unlocked flags; bodies of the chosen
  // models (dragon, bird, dino), then horns, horn colours, emotes and faces, in list order.
  void GetListAllItemByRarelity(const std::vector<InventoryTab>& listInventoryTypeChoose,
                                const std::vector<CharacterModelType>& listCharacterModelType,
                                std::vector<InventoryDataItem>& listOwned, std::vector<InventoryDataItem>& listNotOwn,
                                InventoryItemRarelity rarelity) const;
  void OnSelectItem(const std::shared_ptr<InventoryScrollElementData>& itemData);
  // Selects the cell (and, for an owned item, wears it) in every row.
  void UpdateSelectItem(int rowIndex, int itemIndexInRow, bool isSetUseItem);
  // Puts the emote into the slot and stores the slots.
  void ChangeItemSlot(const std::string& itemID, int slotIndex);
  void RefreshActiveCellView();

  int GetNumberOfCells() const { return static_cast<int>(_data.size()); }
  float GetCellViewSize(int dataIndex) const;
  qv::GameObject& GetCellView(int dataIndex) const;

  int CellCount() override { return GetNumberOfCells(); }
  float CellSize(int dataIndex) override { return GetCellViewSize(dataIndex); }
  qv::GameObject& CellTemplate(int dataIndex) override { return GetCellView(dataIndex); }
  void BindCell(qv::GameObject& cell, int dataIndex) override;

  std::string catalog = "inventory";  // under assets/catalog
  std::vector<InventoryDataItem> listItemDinoSkin;
  std::vector<InventoryDataItem> listItemDragonSkin;
  std::vector<InventoryDataItem> listItemBirdSkin;
  std::vector<InventoryDataItem> listItemFace;
  std::vector<InventoryDataItem> listItemHorn;
  std::vector<InventoryDataItem> listItemHornSkin;
  std::vector<InventoryDataItem> listItemEmoji;

  qv::Ref<InventoryController> inventoryController;
  qv::Ref<qv::ListView> myScroller;
  qv::Ref<qv::GameObject> headerCellViewTemplate;
  qv::Ref<qv::GameObject> menuCellViewTemplate;
  qv::Ref<qv::GameObject> footerCellViewTemplate;

  std::vector<std::shared_ptr<InventoryScrollData>> _data;
  std::shared_ptr<InventoryScrollElementData> currentSelectData;
  std::vector<std::string> listEmojiUseIDPerSlot;
  std::string lastEmojiIDSelect = kFirstEmojiId;  // again each time the wardrobe opens

 protected:
  void Awake() override;

 private:
  void AddSection(InventoryHeaderType header, const std::vector<InventoryDataItem>& items, bool isUnlocked,
                  const std::string& currentUseID);
  void UpdateEmojiSlots(InventoryScrollElementData& cell) const;
  template <typename Visit>
  void ForEachCell(Visit visit);
};

}  // namespace quorvix
