#pragma once
// Where in the game an ad was asked for.
#include <string_view>

namespace TelvaneEventTracker {

enum class AdsSource {
  Lobby = 0, InGame = 1, EndGame = 2, Shop = 3, Chest = 4, OfflineEarning = 5, JourneyCity = 6,
  Spinner = 7, Inventory = 8
};

// The enumerator's name, the value analytics sends.
constexpr std::string_view EnumName(AdsSource value) {
  switch (value) {
    case AdsSource::Lobby: return "Lobby";
    case AdsSource::InGame: return "InGame";
    case AdsSource::EndGame: return "EndGame";
    case AdsSource::Shop: return "Shop";
    case AdsSource::Chest: return "Chest";
    case AdsSource::OfflineEarning: return "OfflineEarning";
    case AdsSource::JourneyCity: return "JourneyCity";
    case AdsSource::Spinner: return "Spinner";
    case AdsSource::Inventory: return "Inventory";
  }
  return "";
}

}  // namespace TelvaneEventTracker
