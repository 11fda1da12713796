/*
 * Draws one calendar cell from what DailyRewardsPanel gives it. SetReward fills in the day,
 * picture and amount once; SetState is called again on each refresh and sets every state-dependent
 * part, so the states can follow one another in any order.
 */
#include "ui/lobby/DailyRewardUI.h"

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"

namespace quorvix {

QV_COMPONENT(DailyRewardUI, fields.Add("textDay", &DailyRewardUI::textDay)
                                .Add("textReward", &DailyRewardUI::textReward)
                                .Add("imgReward", &DailyRewardUI::imgReward)
                                .Add("goBgOutline", &DailyRewardUI::goBgOutline)
                                .Add("goCheck", &DailyRewardUI::goCheck)
                                .Add("canvasGroup", &DailyRewardUI::canvasGroup)
                                .Add("badge", &DailyRewardUI::badge));

// Keeps day as well as showing it, because the panel compares it with the timer's days to choose
// the state. An amount of 50 reads "x50".
void DailyRewardUI::SetReward(int32_t rewardDay, const qv::DailyReward& dayReward) {
  day = rewardDay;
  reward = dayReward;
  if (textDay) LocalizedText::Show(*textDay, "Daily/Day {DAY}", {{"DAY", std::to_string(day)}});
  if (imgReward) imgReward->sprite = reward.picture;
  if (textReward) textReward->text = "x" + std::to_string(reward.amount);
}

// Claimed and available exclude each other, and a day still to come is neither: full alpha, with
// no check mark, outline or badge.
void DailyRewardUI::SetState(DailyRewardState newState) {
  state = newState;
  const bool claimed = state == DailyRewardState::Claimed;
  const bool available = state == DailyRewardState::UnclaimedAvailable;
  if (canvasGroup) canvasGroup->alpha = claimed ? kClaimedAlpha : 1.f;
  if (goCheck) goCheck->SetActive(claimed);
  if (goBgOutline) goBgOutline->SetActive(available);
  if (badge) badge->SetActive(available);
}

}  // namespace quorvix
