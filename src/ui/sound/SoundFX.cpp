/*
 * Maps each effect to its name by position, so the table must follow the enum's order; a value
 * outside it throws std::out_of_range.
 */
#include "ui/sound/SoundFX.h"

#include <array>

namespace quorvix {

std::string_view SoundFXName(SoundFX effect) {
  static constexpr std::array<std::string_view, kSoundFXCount> kNames = {
      "ClickSound", "CountDown", "LevelUp",     "Win",       "Lose",            "Jump",
      "Confetti",   "GoldCount", "WaterSplash", "Disappear", "MemoryNextLevel", "Spin",
      "ColectStar", "MeteorExplosion", "Scored", "PurchasedItem"};
  return kNames.at(static_cast<size_t>(effect));
}

}  // namespace quorvix
