/*
 * Plays emote effects at a holder and hides them after kShowSeconds. Awake fills the pool;
 * ShowRandomEmoji moves an instance from the free list to the used list, and the ReturnToPool
 * routine moves it back. ShowEmoji plays an instance the caller supplies and leaves both lists
 * alone. The lookup methods read just the templates.
 */
#include "profile/EmojiManager.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "profile/EmojiCatalog.h"

namespace quorvix {

QV_STRUCT(Emoji,
          fields.Add("id", &Emoji::id).Add("sprite", &Emoji::sprite).Add("particleSystem", &Emoji::particleSystem));
QV_COMPONENT(EmojiManager, fields.Add("listEmojiTemplates", &EmojiManager::listEmojiTemplates));

void EmojiManager::Awake() {
  emojiGenerator.seed(qv::Random::seed());
  // Templates already set on the component take precedence over the shipped catalogue.
  if (listEmojiTemplates.empty()) listEmojiTemplates = EmojiCatalog::Shipped().BuildTemplates(transform());
  for (const Emoji& emoji : listEmojiTemplates) {
    // A template without an effect adds nothing to the pool; ten templates with effects give
    // twenty instances.
    if (!emoji.particleSystem) continue;
    for (int copy = 0; copy < kPoolCopiesPerEmoji; ++copy) {
      qv::GameObject& instance = world().Instantiate(emoji.particleSystem->gameObject(), &transform());
      instance.SetActive(false);
      listEmojiFree.emplace_back(instance.GetComponent<qv::ParticlePlayer>());
    }
  }
}

void EmojiManager::ShowRandomEmoji(qv::Transform& trfHolder) {
  // A returned instance stays parented to its last holder and can be destroyed with it while idle,
  // so empty references go before the draw.
  std::erase_if(listEmojiFree, [](const qv::Ref<qv::ParticlePlayer>& ps) { return !ps; });
  if (listEmojiFree.empty()) return;
  // The draw is over instances, not emotes: an emote with both copies idle is twice as likely as
  // one with a single idle copy.
  const auto drawn = static_cast<std::ptrdiff_t>(
      qv::Random::Below(emojiGenerator, static_cast<uint32_t>(listEmojiFree.size())));
  qv::Ref<qv::ParticlePlayer> ps = listEmojiFree[drawn];
  listEmojiFree.erase(listEmojiFree.begin() + drawn);
  listEmojiUsed.push_back(ps);
  Place(*ps, trfHolder);
  StartRoutine(ReturnToPool(ps));
}

void EmojiManager::ShowEmoji(qv::ParticlePlayer& ps, qv::Transform& trfHolder) {
  Place(ps, trfHolder);
  StartRoutine(HideLater(&ps));
}

void EmojiManager::Place(qv::ParticlePlayer& ps, qv::Transform& trfHolder) {
  ps.transform().SetParent(&trfHolder, false);
  ps.gameObject().SetActive(true);
  ps.Play();
}

// The reference is taken by value because the routine outlives the caller's local variable.
qv::Routine EmojiManager::ReturnToPool(qv::Ref<qv::ParticlePlayer> ps) {
  co_await qv::WaitSeconds{kShowSeconds};
  std::erase(listEmojiUsed, ps);
  // A holder that died with its character took the instance along.
  if (!ps) co_return;
  listEmojiFree.push_back(ps);
  ps->gameObject().SetActive(false);
}

qv::Routine EmojiManager::HideLater(qv::Ref<qv::ParticlePlayer> ps) {
  co_await qv::WaitSeconds{kShowSeconds};
  if (ps) ps->gameObject().SetActive(false);
}

// Searching backwards finds the last match. The empty check above is what makes front valid as the
// fallback.
Emoji EmojiManager::GetNewEmojiInstance(const std::string& id) const {
  if (listEmojiTemplates.empty()) return {};
  const auto last = std::find_if(listEmojiTemplates.rbegin(), listEmojiTemplates.rend(),
                                 [&id](const Emoji& emoji) { return emoji.id == id; });
  const Emoji& chosen = last != listEmojiTemplates.rend() ? *last : listEmojiTemplates.front();
  return {chosen.id, chosen.sprite, chosen.particleSystem};
}

// An id held by two slots appears twice: "05", "02", "05" gives three records.
std::vector<Emoji> EmojiManager::GetListEmoji(const std::vector<std::string>& listEmojiIDPerSlot) const {
  std::vector<Emoji> found;
  for (const std::string& id : listEmojiIDPerSlot) {
    for (const Emoji& emoji : listEmojiTemplates) {
      if (emoji.id == id) found.push_back(emoji);
    }
  }
  return found;
}

}  // namespace quorvix
