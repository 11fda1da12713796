#pragma once
// The game's sixteen sound effects, numbered as the sound manager's clip list is.
#include <string_view>

namespace quorvix {

enum class SoundFX {
  ClickSound = 0,
  CountDown = 1,
  LevelUp = 2,
  Win = 3,
  Lose = 4,
  Jump = 5,
  Confetti = 6,
  GoldCount = 7,
  WaterSplash = 8,
  Disappear = 9,
  MemoryNextLevel = 10,
  Spin = 11,
  ColectStar = 12,
  MeteorExplosion = 13,
  Scored = 14,
  PurchasedItem = 15,
};

inline constexpr int kSoundFXCount = 16;

// The effect's name as the game writes it ("ColectStar" included).
std::string_view SoundFXName(SoundFX effect);

}  // namespace quorvix
