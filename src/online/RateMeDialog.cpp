/*
 * Decides whether a rating prompt is due and which kind to show, keeping its state in three stored
 * preferences so the decision carries over between runs. ShowRateDialog is the gate: it checks the
 * refusal flag, then the waiting time, then whether the native review was already used. The button
 * handlers end the prompt, and two of them set the refusal flag for good.
 */
#include "online/RateMeDialog.h"

#include "analytics/GameEventTracker.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/services/device/Device.h"
#include "platform/ui/Button.h"
#include "profile/PlayerPrefX.h"
#include "profile/ToolUtils.h"

namespace quorvix {

QV_COMPONENT(RateMeDialog, fields.Add("goContainer", &RateMeDialog::goContainer)
                               .Add("popup", &RateMeDialog::popup)
                               .Add("btnRate", &RateMeDialog::btnRate)
                               .Add("btnNotNow", &RateMeDialog::btnNotNow)
                               .Add("btnNever", &RateMeDialog::btnNever));

void RateMeDialog::Initial() {
  CloseRateDialog();
  if (btnRate) btnRate->onClick.AddListener([this] { OnClickRate(); });
  // Closing is enough here: ShowRateDialog has already stored the time, so the prompt can return
  // after the waiting period.
  if (btnNotNow) btnNotNow->onClick.AddListener([this] { CloseRateDialog(); });
  if (btnNever) btnNever->onClick.AddListener([this] { OnClickNever(); });
}

void RateMeDialog::ShowRateDialog() {
  if (PlayerPrefX::GetBool(RATE_ME_NEVER_SHOW)) return;
  const int64_t now = ToolUtils::GetCurrentUnixTimestampSeconds();
  // 259200 seconds is 3 * 24 * 3600. A prompt exactly that old is still refused; one second more
  // lets it through.
  if (now - PlayerPrefX::GetLong(LAST_TIME_SHOW_RATE) <= kSecondsBetweenPrompts) return;
  if (!PlayerPrefX::GetBool(IS_SHOWED_NATIVE_RATE)) {
    // Stored before the native call, so whatever the player answers there, the next due prompt
    // takes the branch with the game's own dialog.
    PlayerPrefX::SetBool(IS_SHOWED_NATIVE_RATE, true);
    qv::Device::Current().CallPlatformStatic(kNativeReviewClass, kNativeReviewMethod,
                                             {gameObject().name(), kNativeReviewCallback});
  } else {
    if (goContainer) goContainer->SetActive(true);
    if (popup) popup->SetActive(true);
  }
  PlayerPrefX::SetLong(LAST_TIME_SHOW_RATE, now);
}

// Does not set RATE_ME_NEVER_SHOW itself; OnClickRate adds that, so a direct call leaves later
// prompts possible.
void RateMeDialog::RateMeInStore() {
  GameEventTracker::LogRateMeClick();
  qv::Device::Current().OpenURL(StorePageUrl());
}

void RateMeDialog::CloseRateDialog() {
  if (popup) popup->SetActive(false);
  if (goContainer) goContainer->SetActive(false);
}

void RateMeDialog::OnAndroidRatingDialogCallback(const std::string& userAction) {
  qv::log::Info("tvlog Rating dialog answered: ", userAction);
}

void RateMeDialog::OnClickRate() {
  RateMeInStore();
  PlayerPrefX::SetBool(RATE_ME_NEVER_SHOW, true);
  CloseRateDialog();
}

void RateMeDialog::OnClickNever() {
  PlayerPrefX::SetBool(RATE_ME_NEVER_SHOW, true);
  CloseRateDialog();
}

}  // namespace quorvix
