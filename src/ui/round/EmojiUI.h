#pragma once
// The player's emote panel in a round: an open button, a panel of one button per emote slot, and
// a pause between emotes. Works from its own buttons, and from the emote action, which shows the
// slots' emotes in turn without opening the panel.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "profile/Emoji.h"

namespace qv {
class Button;
class GameObject;
class Image;
}  // namespace qv

namespace quorvix {

class EmojiManager;
class ExamplePlayer;

class EmojiUI : public qv::Component {
 public:
  static constexpr float kOpenLockAtStartSeconds = 0.5f;

  qv::Ref<qv::Button> btnOpenPanel;
  qv::Ref<qv::GameObject> goPanel;
  qv::Ref<qv::Button> btnClosePanel;
  std::vector<qv::Ref<qv::Button>> listEmojiButton;     // slot order
  std::vector<qv::Ref<qv::Image>> listEmojiIconButton;  // slot order
  qv::Ref<ExamplePlayer> player;
  qv::Ref<EmojiManager> emojiManager;
  std::vector<Emoji> listEmojiOwned;
  float thresholdInteractButton = 3;  // seconds

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void SetPanelOpen(bool open);
  void PlaySlot(size_t slot);
  qv::Routine UnlockOpenButtonAfter(float seconds);

  int finishListener = 0;
  size_t nextActionSlot_ = 0;
};

}  // namespace quorvix
