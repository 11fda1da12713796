/*
 * Gives bot brains two things: emotes at random intervals from a routine started on enable, and a
 * skin taken from the roster.
 */
#include "characters/BaseAI.h"

#include "core/PlayerDataManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/render/scene/MeshRenderer.h"
#include "profile/EmojiManager.h"
#include "profile/SkinManager.h"

namespace quorvix {

void BaseAI::Start() { emojiManager = world().FindObjectOfType<EmojiManager>(); }

void BaseAI::OnEnable() { StartRoutine(ShowEmojiLoop()); }

qv::Routine BaseAI::ShowEmojiLoop() {
  while (true) {
    // Waiting comes first, so enabling a bot shows no emote at once; the references are tested
    // after each wait, as either may be unset.
    co_await qv::WaitSeconds{qv::Random::Range(kMinEmojiWait, kMaxEmojiWait)};
    if (emojiManager && trfEmojiHolder) emojiManager->ShowRandomEmoji(*trfEmojiHolder);
  }
}

void BaseAI::DressFromRoster(qv::Component& character, int index) {
  if (!character.gameObject().GetComponentInChildren<qv::SkinnedMeshRenderer>()) return;
  PlayerDataManager* roster = PlayerDataManager::Instance();
  if (!roster || index < 0 || index >= static_cast<int>(roster->DinoList.size())) return;
  const auto& skin = roster->DinoList[index].GetSkin();
  if (!skin) return;
  // Done before the skin is applied, so that the look put on the model is already distinct from
  // the player's.
  if (const SkinManager* skins = SkinManager::Instance()) skins->KeepApartFromPlayer(*skin);
  SkinManager::ApplyCharacterSkin(character.transform(), *skin);
}

}  // namespace quorvix
