#pragma once
// Index into the sound manager's clip list.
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

}  // namespace quorvix
