#include "platform/audio/SoundEffect.h"

#include <array>

namespace qv {

std::string_view SoundEffectName(SoundEffect effect) {
  static constexpr std::array<std::string_view, kSoundEffectCount> kNames = {
      "ClickSound", "CountDown", "LevelUp",     "Win",       "Lose",            "Jump",
      "Confetti",   "GoldCount", "WaterSplash", "Disappear", "MemoryNextLevel", "Spin",
      "ColectStar", "MeteorExplosion", "Scored", "PurchasedItem"};
  return kNames.at(static_cast<size_t>(effect));
}

}  // namespace qv
