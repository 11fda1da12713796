/*
 * Shows in the lobby what DailyRewardsPanel knows. The panel calls UpdateUI on the timer's ticks,
 * after refreshing its own ReadyToClaim, and calls CompleteDailyReward when the last day is
 * claimed; this side only reads the panel and opens it on a click.
 */
#include "ui/lobby/DailyRewardLobby.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/services/dailyreward/DailyRewardTimer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/KeyGame.h"
#include "ui/lobby/DailyRewardsPanel.h"

namespace quorvix {

QV_COMPONENT(DailyRewardLobby, fields.Add("dailyRewardsPanel", &DailyRewardLobby::dailyRewardsPanel)
                                   .Add("goContainer", &DailyRewardLobby::goContainer)
                                   .Add("btnDailyReward", &DailyRewardLobby::btnDailyReward)
                                   .Add("goBadge", &DailyRewardLobby::goBadge)
                                   .Add("txtTimeElapseReward", &DailyRewardLobby::txtTimeElapseReward));

void DailyRewardLobby::Awake() {
  if (btnDailyReward) {
    btnDailyReward->onClick.AddListener([this] {
      if (dailyRewardsPanel) dailyRewardsPanel->ActiveCanvas(true);
    });
  }
  // The stored flag keeps the button hidden in later sessions; CompleteDailyReward hides it in the
  // session that finishes the calendar.
  if (goContainer) goContainer->SetActive(!KeyGame::ReadBool(KeyGame::COMPLETE_DAILY_REWARD));
}

void DailyRewardLobby::UpdateUI() {
  // Without a panel nothing counts as ready, so the badge is off and the clock object stays
  // visible with its text unchanged.
  const bool ready = dailyRewardsPanel && dailyRewardsPanel->ReadyToClaim;
  if (goBadge) goBadge->SetActive(ready);
  if (!txtTimeElapseReward) return;
  txtTimeElapseReward->gameObject().SetActive(!ready);
  const qv::DailyRewardTimer* timer = dailyRewardsPanel ? dailyRewardsPanel->Timer() : nullptr;
  if (!ready && timer) txtTimeElapseReward->text = qv::DailyRewardTimer::FormatClock(timer->TimeLeft());
}

void DailyRewardLobby::CompleteDailyReward() {
  if (goContainer) goContainer->SetActive(false);
}

}  // namespace quorvix
