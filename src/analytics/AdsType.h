/*
 * Lists the purposes of a rewarded video with fixed numbers and turns each into its text name at
 * compile time or at run time.
 */
#pragma once
// What a rewarded video was watched for.
#include <string_view>

namespace TelvaneEventTracker {

enum class AdsType {
  Revive = 0, Diamond = 1, Gold = 2, Skip = 3, Energy = 4, Cash = 5, Spinner = 6,
  MoreTurnRewardItem = 7, BuyItem = 8, Unlock = 9, X2Reward = 10, ChangeName = 11
};

// The enumerator's name, the value analytics sends.
constexpr std::string_view EnumName(AdsType value) {
  // Has no default case, so compilers that check enum switches can point out an enumerator without
  // a name.
  switch (value) {
    case AdsType::Revive: return "Revive";
    case AdsType::Diamond: return "Diamond";
    case AdsType::Gold: return "Gold";
    case AdsType::Skip: return "Skip";
    case AdsType::Energy: return "Energy";
    case AdsType::Cash: return "Cash";
    case AdsType::Spinner: return "Spinner";
    case AdsType::MoreTurnRewardItem: return "MoreTurnRewardItem";
    case AdsType::BuyItem: return "BuyItem";
    case AdsType::Unlock: return "Unlock";
    case AdsType::X2Reward: return "X2Reward";
    case AdsType::ChangeName: return "ChangeName";
  }
  // Reached only by a number cast to the type that matches no enumerator.
  return "";
}

}  // namespace TelvaneEventTracker
