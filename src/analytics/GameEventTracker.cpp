/*
 * Turns game moments into named analytics events with flat name and value lists. Most methods
 * build one list and pass it to LogEvent, or pass just a name to LogEvent_2. Round starts and
 * interstitial shows also raise a counter in the preferences store and send an extra event when it
 * reaches a milestone. Screen views all go through LogScreenView.
 */
#include "analytics/GameEventTracker.h"

#include <span>

#include "platform/prefs/PrefsStore.h"
#include "platform/services/analytics/AnalyticsService.h"

namespace quorvix {

namespace {

using TelvaneEventTracker::AdsSource;
using TelvaneEventTracker::GameResult;

// Pairs an event with the counter value found before the current occurrence is added, so it is one
// less than the number in the name.
struct Milestone {
  int32_t countBefore;
  const char* eventName;
};

constexpr Milestone kGamePlayMilestones[] = {
    {19, "game_play_20"}, {24, "game_play_25"}, {29, "game_play_30"}, {34, "game_play_35"}, {39, "game_play_40"}};
constexpr Milestone kInterShowMilestones[] = {
    {14, "inters_show_15"}, {19, "inters_show_20"}, {24, "inters_show_25"}, {29, "inters_show_30"},
    {34, "inters_show_35"}};

// Counts one more occurrence and logs the milestone that count reaches, when there is one.
void CountTowardsMilestones(const char* counterKey, std::span<const Milestone> milestones) {
  // Reads the old count, with 0 for a missing key, and stores the raised one before comparing. An
  // old count of 19 is saved as 20 and sends "game_play_20"; 20 matches nothing. Matching by
  // equality, not by threshold, keeps later rounds from sending it again.
  auto& prefs = qv::PrefsStore::Current();
  int32_t countBefore = prefs.GetInt(counterKey, 0);
  prefs.SetInt(counterKey, countBefore + 1);
  for (const Milestone& milestone : milestones) {
    if (milestone.countBefore == countBefore) GameEventTracker::LogEvent_2(milestone.eventName);
  }
}

}  // namespace

void GameEventTracker::LogGamePlay(const std::string& level, const std::string& category) {
  LogEvent("game_play", {"level", level, "category", category, "days", Days()});
  // Counted after the main event, so "game_play" is logged ahead of its milestone.
  CountTowardsMilestones("BUSINESS_GAME_PLAY_COUNT", kGamePlayMilestones);
}

void GameEventTracker::LogGameOver(const std::string& level, const std::string& category, int32_t rank,
                                   std::optional<int32_t> gold, std::optional<int32_t> fps) {
  // Rank 3 is still a win and rank 4 is the first loss.
  GameResult result = rank > 3 ? GameResult::Lose : GameResult::Win;
  // Gold and fps go into the list as optionals, which lets the sender treat an empty one as
  // absent. The result name is copied into a string because a string_view is not among the value
  // types the sender knows.
  LogEvent("game_over", {"level", level, "category", category, "progress", rank, "gold", gold, "result",
                         std::string(EnumName(result)), "fps", fps, "days", Days()});
}

void GameEventTracker::LogSkipLevel(const std::string& level) {
  LogEvent("skip_level", {"level", level, "days", Days()});
}

void GameEventTracker::LogQuestComplete(const std::string& id, int32_t value) {
  LogEvent("quest_complete", {"id", id, "quest_value", value, "days", Days()});
}

void GameEventTracker::LogQuestColected(const std::string& id, int32_t value) {
  LogEvent("quest_collected", {"id", id, "quest_value", value, "days", Days()});
}

void GameEventTracker::LogInventoryOpen() { LogEvent("inventory_open", {"days", Days()}); }

void GameEventTracker::LogSpinnerClick() { LogEvent_2("spinner_click"); }

void GameEventTracker::LogSpinnerDismissReward() { LogEvent_2("spinner_dismiss_reward"); }

void GameEventTracker::LogReviveDialogShow() { LogEvent_2("revive_dialog_show"); }

void GameEventTracker::LogLeaderboardShow() { LogEvent_2("leaderboard_show"); }

void GameEventTracker::LogRemoteConfigFetched() { LogEvent_2("remoteconfig_fetched"); }

void GameEventTracker::LogInterShow(AdsSource adsSource) {
  // The source name needs the same copy into a string as the result in LogGameOver.
  LogEvent("inters_show", {"source", std::string(EnumName(adsSource)), "days", Days()});
  CountTowardsMilestones("BUSINESS_INTERS_SHOW_COUNT", kInterShowMilestones);
}

void GameEventTracker::LogAppOpenAdsShow() { LogEvent("app_open_ads_show", {"days", Days()}); }

void GameEventTracker::LogImpressionSuccessEvent(const ImpressionData* impression) {
  if (!impression) return;
  // The currency is fixed, and an impression without revenue is sent with value 0.0, as a double,
  // so the parameter keeps one type.
  LogEvent("ad_impression", {"ad_platform", impression->mediationPlatform, "ad_source", impression->adNetwork,
                             "ad_unit_name", impression->instanceName, "ad_format", impression->adUnit, "currency",
                             "USD", "value", impression->revenue.value_or(0.0)});
}

// Sends the reward's day alone, without the "days" value that the quest events carry.
void GameEventTracker::LogDailyRewardClaim(int32_t day) { LogEvent("daily_reward_claim", {"reward_day", day}); }

void GameEventTracker::LogScreenView(const std::string& screenName, const std::string& screenClass) {
  // The event and parameter names come from the analytics service's constants, not from literals
  // here, so they stay the ones the service defines.
  LogEvent(qv::AnalyticsService::kScreenViewEvent, {qv::AnalyticsService::kScreenNameParameter, screenName,
                                                    qv::AnalyticsService::kScreenClassParameter, screenClass});
}

// This and the screen methods below differ only in the screen name; the class is the host's in
// each.
void GameEventTracker::LogScreenViewLobby() { LogScreenView("lobby", kHostActivity); }

void GameEventTracker::LogScreenViewRanking() { LogScreenView("ranking", kHostActivity); }

void GameEventTracker::LogScreenViewInventory() { LogScreenView("inventory", kHostActivity); }

void GameEventTracker::LogScreenViewSetting() { LogScreenView("setting", kHostActivity); }

void GameEventTracker::LogScreenViewPlaygame() { LogScreenView("playgame", kHostActivity); }

void GameEventTracker::LogScreenViewGameover() { LogScreenView("gameover", kHostActivity); }

}  // namespace quorvix
