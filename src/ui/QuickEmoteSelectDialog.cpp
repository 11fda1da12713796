/*
 * Awake gives each button a listener that carries its index; ActiveDialog fills the icons, stores
 * the callback and shows the object. A tap then goes to OnSlot, which reports the index and closes
 * the popup.
 */
#include "ui/QuickEmoteSelectDialog.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/AnimatedButton.h"
#include "ui/Popup.h"

namespace quorvix {

QV_COMPONENT(QuickEmoteSelectDialog, fields.Add("canvasGroup", &QuickEmoteSelectDialog::canvasGroup)
                                         .Add("popup", &QuickEmoteSelectDialog::popup)
                                         .Add("listButtonSlot", &QuickEmoteSelectDialog::listButtonSlot)
                                         .Add("listIconButtonSlot", &QuickEmoteSelectDialog::listIconButtonSlot));

void QuickEmoteSelectDialog::Awake() {
  for (size_t slot = 0; slot < listButtonSlot.size(); ++slot) {
    if (listButtonSlot[slot])
      listButtonSlot[slot]->m_OnClick.AddListener([this, slot] { OnSlot(static_cast<int>(slot)); });
  }
}

void QuickEmoteSelectDialog::OnSlot(int slot) {
  if (onSlotClick) onSlotClick(slot);
  // The popup can stay visible while its closing animation plays, and a second tap in that time
  // would report another slot.
  if (canvasGroup) canvasGroup->blocksRaycasts = false;
  if (popup) popup->Close();
}

void QuickEmoteSelectDialog::ActiveDialog(std::vector<Emoji> listEmoji, SlotCallback callback) {
  listEmojiEachSlot = std::move(listEmoji);
  onSlotClick = std::move(callback);
  for (size_t slot = 0; slot < listIconButtonSlot.size(); ++slot) {
    if (listIconButtonSlot[slot]) {
      listIconButtonSlot[slot]->sprite = slot < listEmojiEachSlot.size() ? listEmojiEachSlot[slot].sprite : "";
    }
  }
  // Undoes what OnSlot did at the last tap; without it a reopened dialog would not take taps.
  if (canvasGroup) canvasGroup->blocksRaycasts = true;
  gameObject().SetActive(true);
}

}  // namespace quorvix
