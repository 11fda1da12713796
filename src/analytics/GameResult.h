#pragma once
// How a round ended for the player.
#include <string_view>

namespace TelvaneEventTracker {

enum class GameResult { Win = 0, Lose = 1, Skip = 2 };

// The enumerator's name, the value analytics sends.
constexpr std::string_view EnumName(GameResult value) {
  switch (value) {
    case GameResult::Win: return "Win";
    case GameResult::Lose: return "Lose";
    case GameResult::Skip: return "Skip";
  }
  return "";
}

}  // namespace TelvaneEventTracker
