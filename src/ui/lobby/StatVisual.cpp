/*
 * Copies profile values into the lobby's labels on request; it listens to no change events, so a
 * later change shows after another call to UpdateUI. Start draws what is known at once and, when a
 * leaderboard exists but has not synced, leaves a routine to redraw one time after syncing.
 */
#include "ui/lobby/StatVisual.h"

#include <string>

#include "core/PlayerDataManager.h"
#include "online/LeaderboardController.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/CoinManager.h"
#include "profile/SettingSave.h"
#include "ui/lobby/NameChanger.h"

namespace quorvix {

QV_COMPONENT(StatVisual, fields.Add("nameChanger", &StatVisual::nameChanger)
                             .Add("txtLevel", &StatVisual::txtLevel)
                             .Add("txtExp", &StatVisual::txtExp)
                             .Add("imgExpFill", &StatVisual::imgExpFill)
                             .Add("txtTrophy", &StatVisual::txtTrophy)
                             .Add("txtGold", &StatVisual::txtGold));

void StatVisual::Start() {
  UpdateUI();
  const LeaderboardController* leaderboard = LeaderboardController::Instance();
  if (leaderboard && !leaderboard->IsSyncedDataWithRemote) StartRoutine(UpdateOnceSynced());
}

qv::Routine StatVisual::UpdateOnceSynced() {
  for (;;) {
    co_await qv::WaitSeconds{kSyncCheckSeconds};
    // Fetched again after each wait, since the leaderboard may have gone meanwhile; the routine
    // then ends without a redraw.
    const LeaderboardController* leaderboard = LeaderboardController::Instance();
    if (!leaderboard) co_return;
    if (leaderboard->IsSyncedDataWithRemote) break;
  }
  UpdateUI();
}

void StatVisual::UpdateUI() {
  if (const PlayerDataManager* roster = PlayerDataManager::Instance()) {
    const PlayerData& data = roster->PlayerData;
    if (txtLevel) txtLevel->text = std::to_string(data.Level);
    if (txtExp) txtExp->text = std::to_string(data.Exp) + "/" + std::to_string(data.ReqExp);
    if (txtTrophy) txtTrophy->text = std::to_string(data.Trophy);
    if (imgExpFill) {
      // Cast to float before dividing, as 30 / 120 in whole numbers would be 0 instead of 0.25; a
      // requirement of 0 leaves the bar empty.
      imgExpFill->fillAmount = data.ReqExp > 0 ? static_cast<float>(data.Exp) / static_cast<float>(data.ReqExp) : 0.f;
    }
  }
  if (const CoinManager* coins = CoinManager::Instance(); coins && txtGold) txtGold->text = std::to_string(coins->TotalCoin());
  // Goes through NameChanger so that the name is escaped the same way as after a change.
  if (nameChanger) nameChanger->UpdateMenuNameUI(SettingSave::playerData.PlayerName);
}

}  // namespace quorvix
