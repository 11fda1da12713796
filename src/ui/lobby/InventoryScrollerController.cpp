/*
 * Turns the item catalogue into the rows of a recycling list view and handles taps on its cells.
 * The catalogue lists are filled once, on waking; after that, each reload picks the list for the
 * current tab and model and lays it out in _data as headers, rows of cells and footers, which the
 * list view then asks for by index. A tap changes flags on the shared cell data and then refreshes
 * the visible cells, so no rows are rebuilt. Emote slots live in preferences as comma-separated
 * ids and are held in memory while the emote tab is loaded.
 */
#include "ui/lobby/InventoryScrollerController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/GameAssets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/ListView.h"
#include "profile/EmojiCatalog.h"
#include "profile/EmojiManager.h"
#include "profile/InventoryCatalog.h"
#include "profile/ItemPictures.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "ui/QuickEmoteSelectDialog.h"
#include "ui/lobby/InventoryCellViewFooter.h"
#include "ui/lobby/InventoryCellViewHeader.h"
#include "ui/lobby/InventoryCellViewRow.h"
#include "ui/lobby/InventoryController.h"

namespace quorvix {

QV_COMPONENT(InventoryScrollerController,
             fields.Add("catalog", &InventoryScrollerController::catalog)
                 .Add("inventoryController", &InventoryScrollerController::inventoryController)
                 .Add("myScroller", &InventoryScrollerController::myScroller)
                 .Add("headerCellViewTemplate", &InventoryScrollerController::headerCellViewTemplate)
                 .Add("menuCellViewTemplate", &InventoryScrollerController::menuCellViewTemplate)
                 .Add("footerCellViewTemplate", &InventoryScrollerController::footerCellViewTemplate));

namespace {

constexpr const char* kCatalogKind = "catalog";

// Empty pieces are dropped, so "a,,b" gives two ids, with b at index 1, and an empty string gives
// no slots at all. The loop condition includes start == size so that a trailing comma ends
// cleanly: find is called at the end of the text, finds nothing and the loop breaks.
std::vector<std::string> SplitSlots(const std::string& text) {
  std::vector<std::string> ids;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const size_t end = comma == std::string::npos ? text.size() : comma;
    if (end > start) ids.push_back(text.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ids;
}

// The inverse of SplitSlots as long as no id is empty or contains a comma. The separator depends
// on the text built so far, so none is written before the first id.
std::string JoinSlots(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
  return text;
}

// An item without a stored flag counts as locked. The key joins a prefix chosen by item type to
// the id, so items of types with different prefixes may share an id.
bool IsUnlocked(const InventoryDataItem& item) { return PlayerPrefX::GetBool(UnlockedFlagPrefix(item.type) + item.id, false); }

}  // namespace

void InventoryScrollerController::Awake() {
  // The face list stands for the whole catalogue here: if it already has items, none of the lists
  // is loaded or replaced. Otherwise all seven are taken from the parsed result together, and only
  // after the check below, so a catalogue that can't be parsed leaves them as they were.
  if (listItemFace.empty() && !catalog.empty()) {
    const qv::AssetFolder& assets = GameAssets::Folder();
    auto loaded = InventoryCatalog::Parse(assets.ReadJson(kCatalogKind, catalog).dump(), EmojiCatalog::Shipped());
    if (!loaded) throw qv::SceneError(assets.DisplayName(kCatalogKind, catalog) + ": not a wardrobe catalogue (see the line above)");
    listItemDinoSkin = std::move(loaded->listItemDinoSkin);
    listItemDragonSkin = std::move(loaded->listItemDragonSkin);
    listItemBirdSkin = std::move(loaded->listItemBirdSkin);
    listItemFace = std::move(loaded->listItemFace);
    listItemHorn = std::move(loaded->listItemHorn);
    listItemHornSkin = std::move(loaded->listItemHornSkin);
    listItemEmoji = std::move(loaded->listItemEmoji);
  }
  ItemPictures::Register();
}

// Picks a list and the preference key of the item worn on that tab. Only the skin tab looks at the
// model; horns, horn colours, faces and emotes are common to all models. The output list is a
// copy, so callers may change it without touching the catalogue.
void InventoryScrollerController::GetListItem(InventoryTab inventoryTab, CharacterModelType characterModelType,
                                              std::vector<InventoryDataItem>& listOwned,
                                              std::vector<InventoryDataItem>& listNotOwn, std::string& currentUseID) const {
  // Face is the preset, which is why its case below only breaks. A new tab without its own case
  // would show the faces too.
  const std::vector<InventoryDataItem>* list = &listItemFace;
  currentUseID = KeyGame::ReadString(KeyGame::USER_FACE_ID_CURRENT_USE);
  switch (inventoryTab) {
    case InventoryTab::Skin:
      if (characterModelType == CharacterModelType::Dragon) {
        list = &listItemDragonSkin;
        currentUseID = KeyGame::ReadString(KeyGame::USER_DRAGON_MAT_ID_CURRENT_USE);
      } else if (characterModelType == CharacterModelType::Bird) {
        list = &listItemBirdSkin;
        currentUseID = KeyGame::ReadString(KeyGame::USER_BIRD_MAT_ID_CURRENT_USE);
      } else {
        list = &listItemDinoSkin;
        currentUseID = KeyGame::ReadString(KeyGame::USER_DINO_MAT_ID_CURRENT_USE);
      }
      break;
    case InventoryTab::Horn:
      list = &listItemHorn;
      currentUseID = KeyGame::ReadString(KeyGame::USER_HORN_MESH_ID_CURRENT_USE);
      break;
    case InventoryTab::HornSkin:
      list = &listItemHornSkin;
      currentUseID = KeyGame::ReadString(KeyGame::USER_HORN_MAT_ID_CURRENT_USE);
      break;
    case InventoryTab::Emoji:
      list = &listItemEmoji;
      // Several emotes can be in use at once, so there is no single worn id to read. The last one
      // tapped takes its place and is the one highlighted after a reload.
      currentUseID = lastEmojiIDSelect;
      break;
    case InventoryTab::Face: break;
  }
  // Every catalogue item is the player's to wear; the flags only steer the daily prizes.
  listOwned = *list;
  listNotOwn.clear();
}

// Unlike GetListItem, this reads the stored unlocked flags, so an item shown as owned in the
// wardrobe can still come back in listNotOwn. The models matter only for skins: with Skin chosen
// but no model given, no bodies are returned. The order of the two input lists has no effect, and
// a tab named twice still adds its items once.
void InventoryScrollerController::GetListAllItemByRarelity(const std::vector<InventoryTab>& listInventoryTypeChoose,
                                                           const std::vector<CharacterModelType>& listCharacterModelType,
                                                           std::vector<InventoryDataItem>& listOwned,
                                                           std::vector<InventoryDataItem>& listNotOwn,
                                                           InventoryItemRarelity rarelity) const {
  auto chosen = [&](InventoryTab tab) {
    return std::find(listInventoryTypeChoose.begin(), listInventoryTypeChoose.end(), tab) != listInventoryTypeChoose.end();
  };
  auto modelChosen = [&](CharacterModelType model) {
    return std::find(listCharacterModelType.begin(), listCharacterModelType.end(), model) != listCharacterModelType.end();
  };
  std::vector<const std::vector<InventoryDataItem>*> lists;
  if (chosen(InventoryTab::Skin)) {
    if (modelChosen(CharacterModelType::Dragon)) lists.push_back(&listItemDragonSkin);
    if (modelChosen(CharacterModelType::Bird)) lists.push_back(&listItemBirdSkin);
    if (modelChosen(CharacterModelType::Dino)) lists.push_back(&listItemDinoSkin);
  }
  if (chosen(InventoryTab::Horn)) lists.push_back(&listItemHorn);
  if (chosen(InventoryTab::HornSkin)) lists.push_back(&listItemHornSkin);
  if (chosen(InventoryTab::Emoji)) lists.push_back(&listItemEmoji);
  if (chosen(InventoryTab::Face)) lists.push_back(&listItemFace);
  listOwned.clear();
  listNotOwn.clear();
  for (const auto* list : lists) {
    for (const InventoryDataItem& item : *list) {
      if (item.rarelity != rarelity) continue;
      (IsUnlocked(item) ? listOwned : listNotOwn).push_back(item);
    }
  }
}

// Rebuilds everything from the current tab and model, so call it after changing either of them on
// the controller. Without a controller it shows the faces.
void InventoryScrollerController::ReloadScrollData() {
  _data.clear();
  listEmojiUseIDPerSlot.clear();
  const InventoryTab tab = inventoryController ? inventoryController->currentSelectedTab : InventoryTab::Face;
  const CharacterModelType model = inventoryController ? inventoryController->characterModelType : CharacterModelType::Dino;
  // Must come before the sections are added, because AddSection works out each emote's slot from
  // this list. On the other tabs the list stays empty.
  if (tab == InventoryTab::Emoji) listEmojiUseIDPerSlot = SplitSlots(KeyGame::ReadString(KeyGame::USER_LIST_EMOJI_USE));
  std::vector<InventoryDataItem> owned;
  std::vector<InventoryDataItem> notOwned;
  std::string currentUseID;
  GetListItem(tab, model, owned, notOwned, currentUseID);
  AddSection(InventoryHeaderType::Owned, owned, true, currentUseID);
  // GetListItem leaves notOwned empty, so this section consists of just its header and footer.
  AddSection(InventoryHeaderType::Claim, notOwned, false, currentUseID);
  if (myScroller) {
    // The data source is set again after the rows are complete, as the view reads count, sizes and
    // templates from _data.
    myScroller->SetDataSource(*this);
    myScroller->SetScrollPosition(0);
  }
}

// Lays out one header, the items four to a row, and one footer; the header and footer are added
// even when there are no items. With 6 items in the first section the header is entry 0, items 0
// to 3 fill entry 1, items 4 and 5 sit in entry 2 with its last two cells null, and the footer is
// entry 3.
void InventoryScrollerController::AddSection(InventoryHeaderType header, const std::vector<InventoryDataItem>& items,
                                             bool isUnlocked, const std::string& currentUseID) {
  _data.push_back(std::make_shared<HeaderInventoryScrollData>(header));
  std::shared_ptr<InventoryScrollRowData> row;
  for (size_t i = 0; i < items.size(); ++i) {
    const int inRow = static_cast<int>(i % numberOfCellsPerColumn);
    if (inRow == 0) {
      row = std::make_shared<InventoryScrollRowData>();
      _data.push_back(row);
    }
    auto cell = std::make_shared<InventoryScrollElementData>();
    // The row has already been added, so its index is the size less one. It counts across the
    // whole of _data, headers and footers included, which keeps the pair of rowIndex and
    // itemIndexInRow unique over both sections.
    cell->rowIndex = static_cast<int32_t>(_data.size()) - 1;
    cell->itemIndexInRow = inRow;
    cell->itemData = items[i];
    cell->isUnlocked = isUnlocked;
    // The highlight and the worn mark start out equal. They part later, when a tap on a cell that
    // isn't unlocked moves only the highlight.
    cell->isSelected = cell->isCurrentUse = items[i].id == currentUseID;
    cell->inventoryScrollerController = this;
    UpdateEmojiSlots(*cell);
    // Brings the rarity mark in line with the highlighted item on a reload, since no tap has
    // happened to do it.
    if (cell->isSelected && inventoryController) inventoryController->UpdateRarelityMark(items[i].rarelity);
    row->cellDatas[static_cast<size_t>(inRow)] = std::move(cell);
  }
  _data.push_back(std::make_shared<FooterInventoryScrollData>());
}

// Clears the old result first, so the same call serves new cells and cells whose emote has just
// lost its slot. An emote found at index 0 gets slot number 1; 0 means it is in no slot.
void InventoryScrollerController::UpdateEmojiSlots(InventoryScrollElementData& cell) const {
  cell.isEmojiUsed = false;
  cell.emojiSlotId = 0;
  if (cell.itemData.type != InventoryItemType::Emoji) return;
  const auto found = std::find(listEmojiUseIDPerSlot.begin(), listEmojiUseIDPerSlot.end(), cell.itemData.id);
  if (found == listEmojiUseIDPerSlot.end()) return;
  cell.isEmojiUsed = true;
  cell.emojiSlotId = static_cast<int32_t>(found - listEmojiUseIDPerSlot.begin()) + 1;
}

// Visits filled cells only: headers and footers fail the cast, and the null cells of a short row
// are skipped.
template <typename Visit>
void InventoryScrollerController::ForEachCell(Visit visit) {
  for (const auto& entry : _data) {
    auto* row = dynamic_cast<InventoryScrollRowData*>(entry.get());
    if (!row) continue;
    for (const auto& cell : row->cellDatas) {
      if (cell) visit(*cell);
    }
  }
}

// Handles a tap on a cell. The first tap on an emote highlights it; a tap on one already
// highlighted also opens the slot dialog, whose answer goes to ChangeItemSlot.
void InventoryScrollerController::OnSelectItem(const std::shared_ptr<InventoryScrollElementData>& itemData) {
  if (!itemData) return;
  // Has to be read before UpdateSelectItem below, which sets isSelected on the tapped cell and
  // would make a first tap look like a second.
  const bool wasOwnedAndSelected = itemData->isUnlocked && itemData->isSelected;
  currentSelectData = itemData;
  const InventoryDataItem item = itemData->itemData;
  const InventoryTab tab = inventoryController ? inventoryController->currentSelectedTab : InventoryTab::Face;
  if (tab == InventoryTab::Emoji) {
    lastEmojiIDSelect = item.id;
    if (wasOwnedAndSelected && inventoryController && inventoryController->slotEmojiSelectDialog &&
        inventoryController->emojiManager) {
      inventoryController->slotEmojiSelectDialog->ActiveDialog(
          inventoryController->emojiManager->GetListEmoji(listEmojiUseIDPerSlot),
          [this, id = item.id](int slot) { ChangeItemSlot(id, slot); });
    }
  }
  if (inventoryController) {
    inventoryController->UpdateRarelityMark(item.rarelity);
    inventoryController->UpdatePreview(item.id);
  }
  UpdateSelectItem(itemData->rowIndex, itemData->itemIndexInRow, itemData->isUnlocked);
  RefreshActiveCellView();
}

// Cells are matched by position, not by id, so exactly one is highlighted even if an id occurs
// twice. For an item that isn't owned the worn marks stay where they were and nothing is put on.
void InventoryScrollerController::UpdateSelectItem(int rowIndex, int itemIndexInRow, bool isSetUseItem) {
  ForEachCell([&](InventoryScrollElementData& cell) {
    const bool tapped = cell.rowIndex == rowIndex && cell.itemIndexInRow == itemIndexInRow;
    cell.isSelected = tapped;
    if (isSetUseItem) cell.isCurrentUse = tapped;
  });
  if (isSetUseItem && inventoryController) inventoryController->SetUseCurrentItem();
}

// Replaces the id in an existing slot and never adds one: with a, b and c stored, putting d into
// index 1 stores "a,d,c", while index 3 is refused and leaves the preferences untouched.
void InventoryScrollerController::ChangeItemSlot(const std::string& itemID, int slotIndex) {
  if (slotIndex < 0 || slotIndex >= static_cast<int>(listEmojiUseIDPerSlot.size())) return;
  listEmojiUseIDPerSlot[static_cast<size_t>(slotIndex)] = itemID;
  qv::PrefsStore::Current().SetString(KeyGame::USER_LIST_EMOJI_USE, JoinSlots(listEmojiUseIDPerSlot));
  // All cells are recomputed, not just the chosen one, because the emote that was pushed out must
  // lose its slot number as well.
  ForEachCell([this](InventoryScrollElementData& cell) { UpdateEmojiSlots(cell); });
  RefreshActiveCellView();
}

void InventoryScrollerController::RefreshActiveCellView() {
  if (myScroller) myScroller->RefreshActiveCells();
}

// The index isn't checked and must lie between 0 and the cell count less one. Size, template and
// binding each test the entry's type separately, so a new kind of row needs a branch in all three
// or it is treated as an item row in the first two.
float InventoryScrollerController::GetCellViewSize(int dataIndex) const {
  const InventoryScrollData* entry = _data[static_cast<size_t>(dataIndex)].get();
  if (dynamic_cast<const HeaderInventoryScrollData*>(entry)) return kHeaderSize;
  if (dynamic_cast<const FooterInventoryScrollData*>(entry)) return kFooterSize;
  return kRowSize;
}

qv::GameObject& InventoryScrollerController::GetCellView(int dataIndex) const {
  const InventoryScrollData* entry = _data[static_cast<size_t>(dataIndex)].get();
  if (dynamic_cast<const HeaderInventoryScrollData*>(entry)) return *headerCellViewTemplate;
  if (dynamic_cast<const FooterInventoryScrollData*>(entry)) return *footerCellViewTemplate;
  return *menuCellViewTemplate;
}

void InventoryScrollerController::BindCell(qv::GameObject& cell, int dataIndex) {
  const auto& entry = _data[static_cast<size_t>(dataIndex)];
  if (auto* header = dynamic_cast<const HeaderInventoryScrollData*>(entry.get())) {
    if (auto* view = cell.GetComponent<InventoryCellViewHeader>()) view->SetData(*header);
  } else if (auto* footer = dynamic_cast<const FooterInventoryScrollData*>(entry.get())) {
    if (auto* view = cell.GetComponent<InventoryCellViewFooter>()) view->SetData(*footer);
  } else if (auto row = std::dynamic_pointer_cast<InventoryScrollRowData>(entry)) {
    if (auto* view = cell.GetComponent<InventoryCellViewRow>()) view->SetData(row);
  }
}

}  // namespace quorvix
