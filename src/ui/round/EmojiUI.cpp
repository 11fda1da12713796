/*
 * Builds the round's emoji slots from the stored id list and plays them from panel buttons or the
 * emote action. Start splits the list, makes one hidden particle instance per usable emoji under
 * the player's holder, and ties buttons to slots by index. Both inputs end in PlaySlot, which
 * shows the emoji, closes the panel and locks the open button for a while; the action obeys the
 * same lock. When the player finishes the race the object switches itself off.
 */
#include "ui/round/EmojiUI.h"

#include <string>

#include "characters/ExamplePlayer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/EmojiManager.h"
#include "profile/KeyGame.h"
#include "profile/SkinManager.h"

namespace quorvix {

QV_COMPONENT(EmojiUI, fields.Add("btnOpenPanel", &EmojiUI::btnOpenPanel)
                          .Add("goPanel", &EmojiUI::goPanel)
                          .Add("btnClosePanel", &EmojiUI::btnClosePanel)
                          .Add("listEmojiButton", &EmojiUI::listEmojiButton)
                          .Add("listEmojiIconButton", &EmojiUI::listEmojiIconButton)
                          .Add("thresholdInteractButton", &EmojiUI::thresholdInteractButton));

namespace {

// Empty pieces are kept: "3,7" gives "3" and "7", "3," gives "3" and "", and an empty text gives
// one empty id.
std::vector<std::string> SplitSlots(const std::string& stored) {
  std::vector<std::string> ids;
  size_t begin = 0;
  // begin may equal the size, which yields a last empty piece; without a further comma the end is
  // clamped to the size and begin moves past it, ending the loop.
  while (begin <= stored.size()) {
    const size_t comma = std::min(stored.find(',', begin), stored.size());
    ids.push_back(stored.substr(begin, comma - begin));
    begin = comma + 1;
  }
  return ids;
}

}  // namespace

void EmojiUI::Start() {
  if (!player) player = world().FindObjectOfType<ExamplePlayer>();
  if (!emojiManager) emojiManager = world().FindObjectOfType<EmojiManager>();
  if (btnOpenPanel) btnOpenPanel->onClick.AddListener([this] { SetPanelOpen(true); });
  if (btnClosePanel) btnClosePanel->onClick.AddListener([this] { SetPanelOpen(false); });

  const std::string stored =
      qv::PrefsStore::Current().GetString(KeyGame::USER_LIST_EMOJI_USE, SkinManager::LIST_EMOJI_ID_DEFAULT);
  qv::Transform* holder = player && player->trfEmojiHolder ? player->trfEmojiHolder.Get() : nullptr;
  if (emojiManager && holder) {
    for (const std::string& id : SplitSlots(stored)) {
      Emoji emoji = emojiManager->GetNewEmojiInstance(id);
      // Skipped ids leave no gap: if the second of three has no particle system, the third takes
      // slot 1.
      if (!emoji.particleSystem) continue;
      qv::GameObject& instance = world().Instantiate(emoji.particleSystem->gameObject(), holder);
      instance.SetActive(false);
      // Points the entry at the new instance instead of the template, so playing it acts on the
      // copy under the holder.
      emoji.particleSystem = instance.GetComponent<qv::ParticlePlayer>();
      listEmojiOwned.push_back(std::move(emoji));
    }
  }

  for (size_t slot = 0; slot < listEmojiButton.size(); ++slot) {
    qv::Button* button = listEmojiButton[slot].Get();
    if (!button) continue;
    qv::Image* icon = slot < listEmojiIconButton.size() ? listEmojiIconButton[slot].Get() : nullptr;
    const bool filled = slot < listEmojiOwned.size();
    button->interactable = filled;
    if (icon) {
      icon->sprite = filled ? listEmojiOwned[slot].sprite : "";
      icon->gameObject().SetActive(filled);
    }
    if (filled) button->onClick.AddListener([this, slot] { PlaySlot(slot); });
  }

  if (btnOpenPanel) {
    btnOpenPanel->interactable = false;
    StartRoutine(UnlockOpenButtonAfter(kOpenLockAtStartSeconds));
  }
  if (player) finishListener = player->onPlayerFinishRace.AddListener([this] { gameObject().SetActive(false); });
}

void EmojiUI::OnDisable() {
  // Zero stands for no listener, so a second disable removes nothing.
  if (player && finishListener) player->onPlayerFinishRace.RemoveListener(finishListener);
  finishListener = 0;
}

void EmojiUI::SetPanelOpen(bool open) {
  if (goPanel) goPanel->SetActive(open);
  if (btnOpenPanel) btnOpenPanel->gameObject().SetActive(!open);
}

void EmojiUI::PlaySlot(size_t slot) {
  // slot must be below listEmojiOwned.size(); listeners on filled buttons and the remainder taken
  // in Update keep to that.
  const Emoji& emoji = listEmojiOwned[slot];
  if (emojiManager && emoji.particleSystem && player && player->trfEmojiHolder) {
    emojiManager->ShowEmoji(*emoji.particleSystem, *player->trfEmojiHolder);
  }
  SetPanelOpen(false);
  if (btnOpenPanel) {
    btnOpenPanel->interactable = false;
    StartRoutine(UnlockOpenButtonAfter(thresholdInteractButton));
  }
}

// Paused, nothing the player presses reaches the round.
void EmojiUI::Update() {
  if (listEmojiOwned.empty() || !btnOpenPanel || !btnOpenPanel->interactable || qv::Time::TimeScale() <= 0) return;
  if (!qv::Input::GetActionDown(qv::InputAction::Emote)) return;
  // With 3 emojis, successive presses play slots 0, 1, 2 and 0 again, and emojis beyond the last
  // button are reached too. The empty check above keeps this from dividing by zero.
  PlaySlot(nextActionSlot_ % listEmojiOwned.size());
  ++nextActionSlot_;
}

qv::Routine EmojiUI::UnlockOpenButtonAfter(float seconds) {
  co_await qv::WaitSeconds{seconds};
  if (btnOpenPanel) btnOpenPanel->interactable = true;
}

}  // namespace quorvix
