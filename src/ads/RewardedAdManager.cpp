/*
 * Carries one rewarded video from request to outcome. ShowRewarded stores the callbacks and starts
 * the video; mediation events then log and set state, and the close event starts a routine that
 * decides between reward and skip. The reward event only raises isRewardAds, so it may come before
 * the close or shortly after it. The type and source stored at the request label every event
 * logged for that video.
 */
#include "ads/RewardedAdManager.h"

#include <string>
#include <utility>

#include "ads/AdsConfig.h"
#include "analytics/GameEventTracker.h"
#include "platform/engine/Component.h"
#include "platform/services/ads/AdMediation.h"
#include "profile/ToolUtils.h"

namespace quorvix {

RewardedAdManager::RewardedAdManager(AdsConfig& config, qv::AdMediation& mediation, qv::Component& owner)
    : config(config), mediation(mediation), owner(owner) {
  // The handlers are matched by position: opened, clicked, closed, rewarded, show failed. Each
  // captures this, so the listener must be cleared before the manager is destroyed.
  mediation.SetRewardedVideoListener({
      [this] { RewardedVideoOnAdOpenedEvent(); },
      [this] { RewardedVideoOnAdClickedEvent(); },
      [this] { RewardedVideoOnAdClosedEvent(); },
      [this] { RewardedVideoOnAdRewardedEvent(); },
      [this](int errorCode) { RewardedVideoOnAdShowFailedEvent(errorCode); },
  });
}

void RewardedAdManager::ShowRewarded(Callback CallbackRewardedAdCompleted, Callback CallbackRewardedAdSkipped,
                                     Callback CallbackRewardedNotAvailable, TelvaneEventTracker::AdsType type,
                                     TelvaneEventTracker::AdsSource source) {
  // Stored before the checks, because the failure event below already reads them.
  adsType = type;
  adsSource = source;
  // With rewards switched off the caller is answered at once and no failure is logged.
  if (!config.EnableReward) {
    if (CallbackRewardedNotAvailable) CallbackRewardedNotAvailable();
    return;
  }
  if (ToolUtils::IsInternetAvailable() && mediation.IsRewardedVideoAvailable()) {
    // Callbacks and a lowered flag must be in place before the video starts: its events read them,
    // and a flag left from an earlier video would count as a reward.
    OnRewardComplete = std::move(CallbackRewardedAdCompleted);
    OnRewardSkip = std::move(CallbackRewardedAdSkipped);
    isRewardAds = false;
    mediation.ShowRewardedVideo();
    return;
  }
  GameEventTracker::LogRewardShowFail(adsType, adsSource, "");
  if (CallbackRewardedNotAvailable) CallbackRewardedNotAvailable();
}

void RewardedAdManager::RewardedVideoOnAdOpenedEvent() { GameEventTracker::LogRewardShow(adsType, adsSource); }

void RewardedAdManager::RewardedVideoOnAdClickedEvent() { GameEventTracker::LogRewardClick(adsType, adsSource); }

void RewardedAdManager::RewardedVideoOnAdRewardedEvent() { isRewardAds = true; }

void RewardedAdManager::RewardedVideoOnAdShowFailedEvent(int errorCode) {
  GameEventTracker::LogRewardShowFail(adsType, adsSource, std::to_string(errorCode));
}

void RewardedAdManager::RewardedVideoOnAdClosedEvent() {
  // Ends a check still running from an earlier close, so two checks never compete for the same
  // callbacks.
  owner.StopRoutine(rewardCheck);
  // Real time: the revive offer stops game time while its video plays.
  rewardCheck = owner.StartRoutine(CheckReward());
}

qv::Routine RewardedAdManager::CheckReward() {
  for (int look = 0; look < kRewardChecks; ++look) {
    // Waits before each look, so even a reward already flagged is paid about 0.1 s after the
    // close. One arriving 0.25 s after it is seen on the third look, at about 0.3 s.
    co_await qv::WaitRealSeconds(kRewardCheckInterval);
    if (isRewardAds) {
      RewardComplete();
      co_return;
    }
  }
  RewardSkip();
}

// The callbacks are taken out before they run, so a repeated close cannot pay twice.
void RewardedAdManager::RewardComplete() {
  Callback completed = std::exchange(OnRewardComplete, nullptr);
  // Both members are emptied before the call, so a callback that requests another video does not
  // lose the pair it has just stored.
  OnRewardSkip = nullptr;
  if (completed) completed();
  GameEventTracker::LogRewardComplete(adsType, adsSource);
}

void RewardedAdManager::RewardSkip() {
  Callback skipped = std::exchange(OnRewardSkip, nullptr);
  OnRewardComplete = nullptr;
  if (skipped) skipped();
  GameEventTracker::LogRewardSkip(adsType, adsSource);
}

}  // namespace quorvix
