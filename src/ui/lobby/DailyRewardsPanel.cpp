/*
 * Runs the daily-reward calendar and pays out its prizes. While enabled, the panel holds the
 * timer's two callbacks: onTick drives the countdown through CheckTimeDifference and then the
 * lobby button, and onClaimPrize leads to OnClaimPrize, which pays and shows the prize. UpdateUI
 * is the one place that turns the timer's days into cell states, the claim button, the pulse and
 * ReadyToClaim, which the lobby button reads. The stored COMPLETE_DAILY_REWARD flag overrides the
 * timer once the last day is claimed.
 */
#include "ui/lobby/DailyRewardsPanel.h"

#include "analytics/GameEventTracker.h"
#include "online/Notification.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/services/dailyreward/DailyRewardTimer.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/CoinManager.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "profile/RewardType.h"
#include "ui/AudioManager.h"
#include "ui/lobby/DailyRewardLobby.h"
#include "ui/lobby/DailyRewardUI.h"
#include "ui/lobby/InventoryController.h"
#include "ui/lobby/InventoryScrollerController.h"

namespace quorvix {

QV_COMPONENT(DailyRewardsPanel, fields.Add("dailyRewardLobby", &DailyRewardsPanel::dailyRewardLobby)
                                    .Add("inventoryScrollerController", &DailyRewardsPanel::inventoryScrollerController)
                                    .Add("goContainer", &DailyRewardsPanel::goContainer)
                                    .Add("listDailyRewardUI", &DailyRewardsPanel::listDailyRewardUI)
                                    .Add("buttonClaim", &DailyRewardsPanel::buttonClaim)
                                    .Add("btnClose", &DailyRewardsPanel::btnClose)
                                    .Add("textTimeDue", &DailyRewardsPanel::textTimeDue)
                                    .Add("txtDueCanvasGroup", &DailyRewardsPanel::txtDueCanvasGroup)
                                    .Add("panelReward", &DailyRewardsPanel::panelReward)
                                    .Add("btnCloseReward", &DailyRewardsPanel::btnCloseReward)
                                    .Add("textReward", &DailyRewardsPanel::textReward)
                                    .Add("imageRewardBg", &DailyRewardsPanel::imageRewardBg)
                                    .Add("listBgItem", &DailyRewardsPanel::listBgItem)
                                    .Add("goOutlineEpic", &DailyRewardsPanel::goOutlineEpic)
                                    .Add("imageReward", &DailyRewardsPanel::imageReward)
                                    .Add("timer", &DailyRewardsPanel::timer));

namespace {

std::string Localised(const std::string& key) { return qv::LocalizationTable::Current().Get(key); }

void PlaySound(SoundFX sound) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundFX(sound);
}

// Starts the element at scale zero and grows it to full size, so a prize shown again pops in
// again. A null element is skipped, which lets callers pass unset references.
void PopIn(qv::Component* element, float seconds) {
  if (!element) return;
  qv::Transform& transform = element->transform();
  transform.SetLocalScale(qv::Vec3(0));
  qv::TweenService::Get().Scale(transform, 1.f, seconds).SetTarget(transform.gameObject());
}

}  // namespace

void DailyRewardsPanel::Awake() {
  if (!timer) timer = qv::DailyRewardTimer::Instance();
  for (size_t i = 0; i < listDailyRewardUI.size(); ++i) {
    // Cells are listed in day order and days count from 1, so cell 0 is day 1 and cell 6 is day 7.
    const int day = static_cast<int>(i) + 1;
    const qv::DailyReward* reward = timer ? timer->GetReward(day) : nullptr;
    if (listDailyRewardUI[i] && reward) listDailyRewardUI[i]->SetReward(day, *reward);
  }
  if (buttonClaim) buttonClaim->onClick.AddListener([this] { Claim(); });
  if (btnClose) btnClose->onClick.AddListener([this] { ActiveCanvas(false); });
  if (btnCloseReward) {
    btnCloseReward->onClick.AddListener([this] {
      if (panelReward) panelReward->SetActive(false);
    });
  }
  // Has to follow the loop above, because UpdateUI compares the day numbers that SetReward stores
  // in the cells.
  UpdateUI();
}

void DailyRewardsPanel::Claim() {
  if (timer) timer->ClaimPrize();
  // UpdateUI works the value out again from the timer; without a timer it returns early and this
  // false stands.
  ReadyToClaim = false;
  UpdateUI();
}

void DailyRewardsPanel::ActiveCanvas(bool isActive) {
  if (goContainer) goContainer->SetActive(isActive);
  if (isActive) UpdateUI();
}

void DailyRewardsPanel::OnEnable() {
  UpdateUI();
  CheckTimeDifference();
  if (!timer) return;
  // Each callback is a single slot that is assigned, not added to, so enabling again does not pay
  // a prize twice. The lambdas hold this, so OnDisable must empty both slots.
  timer->onClaimPrize = [this](int day) { OnClaimPrize(day); };
  timer->onTick = [this] {
    CheckTimeDifference();
    // Runs after CheckTimeDifference so the lobby button sees this tick's ReadyToClaim.
    if (dailyRewardLobby) dailyRewardLobby->UpdateUI();
  };
}

void DailyRewardsPanel::OnDisable() {
  if (!timer) return;
  timer->onClaimPrize = {};
  timer->onTick = {};
}

void DailyRewardsPanel::UpdateUI() {
  if (!timer) return;
  // Brings the timer up to date before its days are read below.
  timer->CheckRewards();
  const int claimable = timer->ClaimableDay();
  const int lastClaimed = timer->LastClaimedDay();
  bool anyClaimable = false;
  for (const qv::Ref<DailyRewardUI>& cell : listDailyRewardUI) {
    if (!cell) continue;
    // The claimable day is tested first because it also lies after the last claimed one. With day
    // 3 claimed last and day 4 claimable, day 4 is available, day 5 onwards is unavailable and
    // days 1 to 3 are claimed.
    if (cell->day == claimable) {
      cell->SetState(DailyRewardState::UnclaimedAvailable);
      anyClaimable = true;
    } else if (cell->day > lastClaimed) {
      cell->SetState(DailyRewardState::UnclaimedUnavailable);
    } else {
      cell->SetState(DailyRewardState::Claimed);
    }
  }
  // A calendar already completed offers nothing more, whatever the timer works out.
  anyClaimable = anyClaimable && !KeyGame::ReadBool(KeyGame::COMPLETE_DAILY_REWARD);
  if (buttonClaim) buttonClaim->gameObject().SetActive(anyClaimable);
  if (anyClaimable && textTimeDue) textTimeDue->text = "<b>" + Localised("Tap Anywhere to claim") + "</b>";
  SetPulse(anyClaimable);
  ReadyToClaim = anyClaimable;
}

void DailyRewardsPanel::SetPulse(bool pulsing) {
  // UpdateUI calls this on every refresh; without this test each call would start another endless
  // tween on the same label.
  if (pulse.IsActive() == pulsing) return;
  if (!textTimeDue) return;
  qv::Transform& transform = textTimeDue->transform();
  if (pulsing) {
    pulse = qv::TweenService::Get()
                .Scale(transform, kPulseScale, kPulseSeconds)
                .SetLoops(-1, qv::LoopType::Yoyo)
                .SetTarget(transform.gameObject());
  } else {
    // Kills by target, so any other tween targeting the label's object stops too. The yoyo can
    // stop at any size between 1 and kPulseScale, hence the scale reset below.
    qv::TweenService::Get().Kill(transform.gameObject());
    pulse = {};
    transform.SetLocalScale(qv::Vec3(1));
    if (txtDueCanvasGroup) txtDueCanvasGroup->alpha = 1;
  }
}

// Called on enable and on every tick. It does nothing while a reward waits or once the calendar is
// complete, so the countdown cannot overwrite those texts.
void DailyRewardsPanel::CheckTimeDifference() {
  if (ReadyToClaim || !timer) return;
  if (KeyGame::ReadBool(KeyGame::COMPLETE_DAILY_REWARD)) return;
  const std::chrono::seconds left = timer->TimeLeft();
  if (left.count() <= 0) {
    ReadyToClaim = true;
    // Settles ReadyToClaim from the timer's claimable day. If the timer offers none yet, the flag
    // falls back to false and the next tick tries again.
    UpdateUI();
    return;
  }
  if (isUpdateTimeDue && textTimeDue) {
    textTimeDue->text = Localised("Claimed and Comback again") + " \n<b><size=43>" +
                        qv::DailyRewardTimer::FormatUnits(left) + "</size></b>";
  }
}

// Pays the prize for the day and shows it in the reward panel. The last day also completes the
// calendar, and that happens before the reward lookup, so it holds even if the day has no reward
// entry.
void DailyRewardsPanel::OnClaimPrize(int day) {
  if (day == kLastDay) {
    // From here on UpdateUI hides the claim button and CheckTimeDifference returns early, which
    // leaves the final text in place.
    PlayerPrefX::SetBool(KeyGame::COMPLETE_DAILY_REWARD, true);
    if (dailyRewardLobby) dailyRewardLobby->CompleteDailyReward();
    isUpdateTimeDue = false;
    if (textTimeDue) textTimeDue->text = Localised("Claimed_All_Daily_Reward");
  }
  const qv::DailyReward* reward = timer ? timer->GetReward(day) : nullptr;
  // A day without a reward entry ends here, before the popup, the notification and the logged
  // claim.
  if (!reward) return;
  if (panelReward) panelReward->SetActive(true);
  const std::string amount = std::to_string(reward->amount);
  std::string type;
  // A type that ParseRewardType does not recognise is paid as coins.
  switch (ParseRewardType(reward->type).value_or(RewardType::Coin)) {
    case RewardType::Coin:
      type = Localised("COIN");
      if (imageReward) imageReward->sprite = reward->picture;
      // An earlier item prize may have left the background and outline on, so the coin case turns
      // both off.
      if (imageRewardBg) imageRewardBg->gameObject().SetActive(false);
      if (goOutlineEpic) goOutlineEpic->SetActive(false);
      if (CoinManager* coins = CoinManager::Instance()) coins->PlusCoin(reward->amount);
      break;
    case RewardType::Rare:
      type = Localised("RARE ITEM");
      RewardItemByRarelity(InventoryItemRarelity::Rare);
      break;
    case RewardType::Epic:
      type = Localised("EPIC ITEM");
      RewardItemByRarelity(InventoryItemRarelity::Epic);
      break;
    case RewardType::Legendary:
      type = Localised("LEGENDARY ITEM");
      RewardItemByRarelity(InventoryItemRarelity::Legendary);
      break;
  }
  if (textReward) {
    textReward->text = qv::LocalizationTable::Current().Get("DailyReward/Reward", {{"AMOUNT_REWARD", amount}, {"TYPE_REWARD", type}});
  }
  PlaySound(SoundFX::ClickSound);
  PopIn(imageReward.Get(), kPopSeconds);
  PopIn(imageRewardBg.Get(), kPopSeconds);
  PopIn(textReward.Get(), kPopSeconds);
  Notification::SetDailyRewardNotification(day);
  // The wait runs as a routine, so the collect sound follows the click sound after a delay without
  // holding up the rest of this method.
  StartRoutine(CollectSoundLater());
  GameEventTracker::LogDailyRewardClaim(day);
}

qv::Routine DailyRewardsPanel::CollectSoundLater() {
  co_await qv::WaitSeconds{kCollectSoundDelaySeconds};
  PlaySound(SoundFX::ColectStar);
}

// Unlocks an item of the given rarity and puts its picture in the reward panel. The search covers
// four inventory tabs and three character models and sorts the matches into owned and not owned.
// If nothing matches, it returns with the panel's picture as it was.
void DailyRewardsPanel::RewardItemByRarelity(InventoryItemRarelity rarelity) {
  if (!inventoryScrollerController) return;
  std::vector<InventoryDataItem> owned;
  std::vector<InventoryDataItem> notOwned;
  inventoryScrollerController->GetListAllItemByRarelity(
      {InventoryTab::Face, InventoryTab::Skin, InventoryTab::HornSkin, InventoryTab::Horn},
      {CharacterModelType::Dino, CharacterModelType::Dragon, CharacterModelType::Bird}, owned, notOwned, rarelity);
  if (owned.empty() && notOwned.empty()) return;
  // A missing item is drawn at random while there is one. Once the player owns everything of this
  // rarity, the first owned item is shown and passed to UnlockItem again.
  const InventoryDataItem item =
      notOwned.empty() ? owned.front() : notOwned[static_cast<size_t>(qv::Random::Range(0, static_cast<int>(notOwned.size())))];
  InventoryController::UnlockItem(TabOf(item.type), ModelOf(item.type), item.id);
  const auto rarity = static_cast<size_t>(rarelity);
  if (imageReward) imageReward->sprite = item.image;
  if (imageRewardBg) {
    imageRewardBg->gameObject().SetActive(true);
    // The rarity's numeric value indexes listBgItem, so the colours must follow the enum's order;
    // a rarity beyond the list keeps the previous colour.
    if (rarity < listBgItem.size()) imageRewardBg->color = listBgItem[rarity];
  }
  if (goOutlineEpic) goOutlineEpic->SetActive(rarelity == InventoryItemRarelity::Legendary);
}

}  // namespace quorvix
