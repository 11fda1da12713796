#include "core/StatuesGameRankManager.h"

#include <string>

#include "core/PlayerDataManager.h"
#include "core/ScenesManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quorvix {

QV_COMPONENT(StatuesGameRankManager, RankManager::AddFields(fields));

void StatuesGameRankManager::KillCharacter(int32_t index) {
  if (RoundOver()) return;
  if (currentRound == 3) {
    SingleSurvivor(index);
  } else {
    MultipleSurvivor(index);
  }
  // The counter stays on the finishers: shots do not fill the quota.
  if (txtFinished) txtFinished->text = std::to_string(qualifiedCount) + "/" + std::to_string(RoundTarget(1));
}

void StatuesGameRankManager::OnPlayerDeadUI() {
  StopRoutine(rankCheckSequence);
  PlayerRank = PlayerEntry().Rank;
  if (txtRank) txtRank->text = std::to_string(PlayerRank);
  ReportFinish(PlayerDataManager::kPlayerIndex, PlayerRank);
}

// In round 1 enough shots can leave twenty characters before twenty have finished. The round ends
// here, and on a race map nothing else would hand over: the stopped clock never calls GameOver,
// and the qualified sequence leaves the summary to it. A player who has finished keeps his place,
// and the round ends as when the quota fills.
void StatuesGameRankManager::QualifySurvivingPlayer(int32_t target) {
  if (playerFinishRank <= target) {
    GameOver();
    return;
  }
  RankManager::QualifySurvivingPlayer(target);
  if (ScenesManager* scenes = ScenesManager::Instance()) scenes->LoadTransitScreenWait(3);
}

}  // namespace quorvix
