#include "characters/BaseAI.h"

#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "profile/EmojiManager.h"

namespace quorvix {

void BaseAI::Start() { emojiManager = world().FindObjectOfType<EmojiManager>(); }

void BaseAI::OnEnable() { StartRoutine(ShowEmojiLoop()); }

qv::Routine BaseAI::ShowEmojiLoop() {
  while (true) {
    co_await qv::WaitSeconds{qv::Random::Range(kMinEmojiWait, kMaxEmojiWait)};
    if (emojiManager && trfEmojiHolder) emojiManager->ShowRandomEmoji(*trfEmojiHolder);
  }
}

}  // namespace quorvix
