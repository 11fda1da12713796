#pragma once
// The scene's emote service: the catalogue in order, a pool of effect instances for the bots'
// random emotes (two per catalogue emote), and copies of catalogue emotes by id.
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "profile/Emoji.h"

namespace qv {
class ParticlePlayer;
class Transform;
}  // namespace qv

namespace quorvix {

class EmojiManager : public qv::Component {
 public:
  static constexpr float kShowSeconds = 2.5f;
  static constexpr int kPoolCopiesPerEmoji = 2;

  // An idle pooled effect at the holder for 2.5 s; nothing while every pooled effect plays.
  void ShowRandomEmoji(qv::Transform& trfHolder);
  // The given effect instance at the holder for 2.5 s.
  void ShowEmoji(qv::ParticlePlayer& ps, qv::Transform& trfHolder);
  // A record sharing the icon and effect template of the last catalogue emote with the id, or of
  // the first catalogue emote when none has it (an empty record for an empty catalogue).
  Emoji GetNewEmojiInstance(const std::string& id) const;
  // The catalogue emotes of the ids in slot order; an unknown id gives nothing.
  std::vector<Emoji> GetListEmoji(const std::vector<std::string>& listEmojiIDPerSlot) const;

  std::vector<Emoji> listEmojiTemplates;  // empty at creation: the shipped catalogue's
  std::vector<qv::Ref<qv::ParticlePlayer>> listEmojiFree;
  std::vector<qv::Ref<qv::ParticlePlayer>> listEmojiUsed;

 protected:
  void Awake() override;

 private:
  void Place(qv::ParticlePlayer& ps, qv::Transform& trfHolder);
  qv::Routine ReturnToPool(qv::Ref<qv::ParticlePlayer> ps);
  qv::Routine HideLater(qv::Ref<qv::ParticlePlayer> ps);

  // Its own, from the run's seed: which emote shows must not move the match's draws.
  std::mt19937 emojiGenerator;
};

}  // namespace quorvix
