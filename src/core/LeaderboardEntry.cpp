/*
 * Brings the season up to date first and writes the player's score second, so that a score sent
 * after a month change carries the reset trophies.
 */
#include "core/LeaderboardEntry.h"

#include "core/PlayerDataManager.h"
#include "online/LeaderboardController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/prefs/PrefsStore.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"

namespace quorvix {

QV_COMPONENT(LeaderboardEntry);

void LeaderboardEntry::CheckLeaderboardEntry() {
  PlayerDataManager* roster = PlayerDataManager::Instance();
  LeaderboardController* leaderboard = LeaderboardController::Instance();
  if (!roster || !leaderboard) return;
  const int64_t storedMonth =
      PlayerPrefX::GetLong(KeyGame::CURRENT_MONTH_RANK, LeaderboardController::DefaultMonthRank);
  // An equal or later stored month changes nothing, so running the check again within a season
  // keeps the trophies.
  if (storedMonth < roster->rankingMonth) {
    PlayerPrefX::SetBool(KeyGame::OPENED_NEW_SEASON_RANKING, false);
    PlayerPrefX::SetLong(KeyGame::CURRENT_MONTH_RANK, roster->rankingMonth);
    roster->PlayerData.SetTrophy(0);
    roster->SavePlayerData();
    leaderboard->UpdateDatabaseReference();
  }
  // No key means no stored answer yet on whether the cloud knows this player, so nothing is
  // written.
  if (!qv::PrefsStore::Current().HasKey(LeaderboardController::IsFoundUserInRemoteKey)) return;
  const bool found = PlayerPrefX::GetBool(LeaderboardController::IsFoundUserInRemoteKey);
  // Writing before the sync could overwrite the cloud record with unmerged local values.
  if (found && !leaderboard->IsSyncedDataWithRemote) return;
  leaderboard->AddUserScore(leaderboard->LocalProfileScore());
  if (!found) PlayerPrefX::SetBool(LeaderboardController::IsFoundUserInRemoteKey, true);
}

}  // namespace quorvix
