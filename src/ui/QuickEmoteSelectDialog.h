#pragma once
// The inventory's slot chooser: one button per emote slot showing the emote in it; tapping one
// reports the slot and closes the chooser.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "profile/Emoji.h"

namespace qv {
class CanvasGroup;
class Image;
}  // namespace qv

namespace quorvix {

class AnimatedButton;
class Popup;

class QuickEmoteSelectDialog : public qv::Component {
 public:
  using SlotCallback = std::function<void(int slot)>;

  // One emote per slot button, in slot order; a slot without one shows no icon.
  void ActiveDialog(std::vector<Emoji> listEmoji, SlotCallback onSlotClick);

  qv::Ref<qv::CanvasGroup> canvasGroup;
  qv::Ref<Popup> popup;
  std::vector<qv::Ref<AnimatedButton>> listButtonSlot;
  std::vector<qv::Ref<qv::Image>> listIconButtonSlot;
  std::vector<Emoji> listEmojiEachSlot;
  SlotCallback onSlotClick;

 protected:
  void Awake() override;

 private:
  void OnSlot(int slot);
};

}  // namespace quorvix
