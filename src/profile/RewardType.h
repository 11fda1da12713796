#pragma once
// What a day of the daily-reward calendar gives: gold, or an item of a rarity.
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvix {

enum class RewardType : int32_t { Coin = 0, Rare = 1, Epic = 2, Legendary = 3 };

// The reward table names its types: "Coin", "Rare", "Epic", "Legendary"; nothing for others.
inline std::optional<RewardType> ParseRewardType(std::string_view name) {
  if (name == "Coin") return RewardType::Coin;
  if (name == "Rare") return RewardType::Rare;
  if (name == "Epic") return RewardType::Epic;
  if (name == "Legendary") return RewardType::Legendary;
  return std::nullopt;
}

}  // namespace quorvix
