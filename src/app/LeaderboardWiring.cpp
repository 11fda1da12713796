/*
 * Fills a struct of callbacks and moves it into LeaderboardController. Each lambda looks up its
 * singletons when it is called, not when it is wired, so the wiring itself does not need them to
 * exist yet; while one is missing, a default-constructed value or zero coins stands in.
 */
#include "app/LeaderboardWiring.h"

#include "core/GameManager.h"
#include "core/LeaderboardRivals.h"
#include "core/PlayerDataManager.h"
#include "online/LeaderboardController.h"
#include "profile/CoinManager.h"
#include "profile/SettingSave.h"
#include "profile/ToolUtils.h"

namespace quorvix {

void ConnectLeaderboardToMatchFlow(bool embeddedDatabase) {
  LeaderboardController::MatchFlow flow;
  flow.leaderboardPeriod = [] {
    const PlayerDataManager* roster = PlayerDataManager::Instance();
    return roster ? roster->leaderboardPeriod : PlayerDataManager{}.leaderboardPeriod;
  };
  flow.localProfileScore = [] {
    const PlayerDataManager* roster = PlayerDataManager::Instance();
    const CoinManager* coins = CoinManager::Instance();
    const PlayerData profile = roster ? roster->PlayerData : PlayerData{};
    return UserScore({}, SettingSave::playerData.PlayerName, profile.Trophy, profile.GetLevelDouble(),
                     coins ? coins->TotalCoin() : 0);
  };
  flow.syncDataLeaderboardWithLocal = &GameManager::SyncDataLeaderboardWithLocal;
  // Set only for the embedded database; with a remote server the member keeps its default.
  if (embeddedDatabase) {
    flow.offlineRivals = [](int64_t season) {
      const PlayerDataManager* roster = PlayerDataManager::Instance();
      // Built from the whole seconds ToolUtils reports, so the rivals follow that clock.
      const std::chrono::system_clock::time_point now{
          std::chrono::seconds(ToolUtils::GetCurrentUnixTimestampSeconds())};
      return LeaderboardRivals::ForSeason(season, roster ? roster->NameDictionary : NameDictionary{}, now);
    };
  }
  LeaderboardController::ConnectMatchFlow(std::move(flow));
}

}  // namespace quorvix
