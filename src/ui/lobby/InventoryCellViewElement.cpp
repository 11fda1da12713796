/*
 * Draws one wardrobe item and passes its taps on to the list's controller. SetData stores a shared
 * pointer to the item's data and RefreshData redraws the cell from it, so a change made to that
 * shared data, such as a new selection, appears at the next RefreshData without another SetData.
 * OnClick hands the same pointer back through the controller named in the data.
 */
#include "ui/lobby/InventoryCellViewElement.h"

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/lobby/InventoryScrollData.h"
#include "ui/lobby/InventoryScrollerController.h"

namespace quorvix {

QV_COMPONENT(InventoryCellViewElement, fields.Add("goContainer", &InventoryCellViewElement::goContainer)
                                           .Add("btnItem", &InventoryCellViewElement::btnItem)
                                           .Add("imgBgRarelity", &InventoryCellViewElement::imgBgRarelity)
                                           .Add("imgItem", &InventoryCellViewElement::imgItem)
                                           .Add("goOutLine", &InventoryCellViewElement::goOutLine)
                                           .Add("goMarkUsed", &InventoryCellViewElement::goMarkUsed)
                                           .Add("goMarkLocked", &InventoryCellViewElement::goMarkLocked)
                                           .Add("goEmojiSlot", &InventoryCellViewElement::goEmojiSlot)
                                           .Add("txtSlot", &InventoryCellViewElement::txtSlot)
                                           .Add("goEpicOuline", &InventoryCellViewElement::goEpicOuline)
                                           .Add("listSpRarelity", &InventoryCellViewElement::listSpRarelity)
                                           .Add("listColorRarelity", &InventoryCellViewElement::listColorRarelity));

namespace {

void Show(const qv::Ref<qv::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void InventoryCellViewElement::Awake() {
  if (btnItem) btnItem->onClick.AddListener([this] { OnClick(); });
}

void InventoryCellViewElement::SetData(std::shared_ptr<InventoryScrollElementData> data) {
  data_ = std::move(data);
  RefreshData();
}

void InventoryCellViewElement::RefreshData() {
  // With no data the container is switched off and the rest is left as it was.
  Show(goContainer, data_ != nullptr);
  if (!data_) return;
  const InventoryDataItem& item = data_->itemData;
  // The rarity's number indexes both lists. Each is checked on its own, so a list that is too
  // short leaves the sprite or the colour as the cell last had it.
  const auto rarity = static_cast<size_t>(item.rarelity);
  if (imgBgRarelity) {
    if (rarity < listSpRarelity.size()) imgBgRarelity->sprite = listSpRarelity[rarity];
    if (rarity < listColorRarelity.size()) imgBgRarelity->color = listColorRarelity[rarity];
  }
  // This outline belongs to Legendary items, whatever the field is called.
  Show(goEpicOuline, item.rarelity == InventoryItemRarelity::Legendary);
  if (imgItem) imgItem->sprite = item.image;
  Show(goOutLine, data_->isSelected);
  // Emotes do not get the worn mark; their use is shown by the slot badge, which follows
  // isEmojiUsed.
  Show(goMarkUsed, data_->isCurrentUse && item.type != InventoryItemType::Emoji);
  Show(goMarkLocked, !data_->isUnlocked);
  Show(goEmojiSlot, data_->isEmojiUsed);
  if (txtSlot) txtSlot->text = std::to_string(data_->emojiSlotId);
  // Named after its item, so a scripted press can find it in the list.
  gameObject().SetName("Item " + item.id);
}

// A selected item takes no second tap, except an emote, whose second tap opens the slots.
void InventoryCellViewElement::OnClick() {
  // A cell emptied with null has nothing to select, so a tap on it ends here.
  if (!data_ || !data_->inventoryScrollerController) return;
  if (data_->isSelected && data_->itemData.type != InventoryItemType::Emoji) return;
  data_->inventoryScrollerController->OnSelectItem(data_);
}

}  // namespace quorvix
