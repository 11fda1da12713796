/*
 * Runs the timed revive offer and passes the answer to the two callbacks given to ShowPanel. The
 * countdown routine and the buttons compete to answer, and whichever button outcome comes first
 * stops the routine before calling back. isShowingReward links them: while a video is up, the
 * countdown keeps ticking but does not advance. The panel is not closed here after an answer; the
 * callbacks have to call ClosePanel.
 */
#include "core/ReviveManager.h"

#include <string>

#include "ads/AdsManager.h"
#include "analytics/GameEventTracker.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/Popup.h"

namespace quorvix {

QV_COMPONENT(ReviveManager, fields.Add("panel", &ReviveManager::panel)
                                .Add("btnRevive", &ReviveManager::btnRevive)
                                .Add("btnNoThank", &ReviveManager::btnNoThank)
                                .Add("txtCountDown", &ReviveManager::txtCountDown)
                                .Add("timeShowDialog", &ReviveManager::timeShowDialog));

void ReviveManager::Initial() {
  if (panel) panel->SetActive(false);
}

void ReviveManager::Start() {
  if (btnRevive) btnRevive->onClick.AddListener([this] { OnClickRevive(); });
  if (btnNoThank) btnNoThank->onClick.AddListener([this] { OnClickNoThank(); });
}

void ReviveManager::ShowPanel(Callback revive, Callback noThank) {
  callbackRevive = std::move(revive);
  callbackNoThank = std::move(noThank);
  if (panel) panel->SetActive(true);
  // A flag left over from an earlier video would hold the new countdown for good, and an earlier
  // countdown left running could decline the new offer.
  isShowingReward = false;
  StopAllRoutines();
  StartRoutine(CountDown());
  GameEventTracker::LogReviveDialogShow();
}

void ReviveManager::ClosePanel() {
  if (popup) {
    popup->Close();
  } else if (panel) {
    panel->SetActive(false);
  }
}

qv::Routine ReviveManager::CountDown() {
  // Ticks keep to a fixed grid from the opening, so frame lengths do not add up to a late decline.
  double tickDue = qv::Time::RealTime();
  int32_t remaining = timeShowDialog;
  while (remaining > 0) {
    // Lowered before it is shown, so a setting of 6 displays 5 down to 0. Six steps of ten 0.12
    // second ticks make 7.2 seconds in all.
    remaining -= 1;
    if (txtCountDown) {
      txtCountDown->text = std::to_string(remaining);
      // Off and on again restarts the label's appear animation.
      txtCountDown->gameObject().SetActive(false);
      txtCountDown->gameObject().SetActive(true);
    }
    for (int ticks = 0; ticks < kTicksPerStep;) {
      tickDue += kTickSeconds;
      co_await qv::WaitUntil{[tickDue] { return qv::Time::RealTime() >= tickDue - 1e-6; }};
      // The due time moves on during a video but the tick is not counted, so the countdown resumes
      // at the step where it stood.
      if (!isShowingReward) ++ticks;
    }
  }
  if (callbackNoThank) callbackNoThank();
}

void ReviveManager::OnClickRevive() {
  isShowingReward = true;
  // Passed for both outcomes other than completion, so the offer stays open and the countdown goes
  // on. Without an ads service the click has the same effect.
  const auto resume = [this] { isShowingReward = false; };
  AdsManager* ads = AdsManager::Instance();
  if (!ads) {
    resume();
    return;
  }
  ads->ShowRewarded([this] { OnRewardCompleted(); }, resume, resume, TelvaneEventTracker::AdsType::Revive,
                    TelvaneEventTracker::AdsSource::InGame, true);
}

void ReviveManager::OnRewardCompleted() {
  // Stopped first, so that the countdown cannot decline an offer already accepted.
  StopAllRoutines();
  if (callbackRevive) callbackRevive();
}

void ReviveManager::OnClickNoThank() {
  StopAllRoutines();
  if (callbackNoThank) callbackNoThank();
}

}  // namespace quorvix
