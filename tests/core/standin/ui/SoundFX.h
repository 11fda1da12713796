#pragma once
// Stand-in for the sound table until it is in the build.
namespace quorvix {

enum class SoundFX { ClickSound = 0, CountDown = 1, LevelUp = 2, Win = 3, Lose = 4, Jump = 5, Confetti = 6,
                     GoldCount = 7, Spin = 11, ColectStar = 12 };

}  // namespace quorvix
