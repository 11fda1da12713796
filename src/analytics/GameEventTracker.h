#pragma once
// The game's own events, screen views and milestone counters on top of the shared catalogue.
#include <optional>
#include <string>

#include "analytics/GeneralGameEventTracker.h"
#include "analytics/ImpressionData.h"

namespace quorvix {

class GameEventTracker : public TelvaneEventTracker::GeneralGameEventTracker {
 public:
  // The screen class sent with every screen view: the program that hosts the game.
  static constexpr const char* kHostActivity = "quorvix.GameApp";

  // "game_play", then "game_play_20" ... "game_play_40" when this is the 20th ... 40th round start
  // (counted in "BUSINESS_GAME_PLAY_COUNT").
  static void LogGamePlay(const std::string& level, const std::string& category);
  // Result "Win" for ranks 1 to 3, "Lose" below; gold only for an eliminated player.
  static void LogGameOver(const std::string& level, const std::string& category, int32_t rank,
                          std::optional<int32_t> gold, std::optional<int32_t> fps);
  static void LogSkipLevel(const std::string& level);
  static void LogQuestComplete(const std::string& id, int32_t value);
  static void LogQuestColected(const std::string& id, int32_t value);
  static void LogInventoryOpen();
  static void LogSpinnerClick();
  static void LogSpinnerDismissReward();
  static void LogReviveDialogShow();
  static void LogLeaderboardShow();
  static void LogRemoteConfigFetched();
  // "inters_show", then "inters_show_15" ... "inters_show_35" at those counts
  // (counted in "BUSINESS_INTERS_SHOW_COUNT").
  static void LogInterShow(TelvaneEventTracker::AdsSource adsSource);
  static void LogAppOpenAdsShow();
  // A missing impression is ignored.
  static void LogImpressionSuccessEvent(const ImpressionData* impression);
  static void LogDailyRewardClaim(int32_t day);

  static void LogScreenView(const std::string& screenName, const std::string& screenClass);
  static void LogScreenViewLobby();
  static void LogScreenViewRanking();
  static void LogScreenViewInventory();
  static void LogScreenViewSetting();
  static void LogScreenViewPlaygame();
  static void LogScreenViewGameover();
};

}  // namespace quorvix
