#pragma once
// The rewarded video in flight: its caller's callbacks, type and source, and the mediation
// callbacks that turn into exactly one outcome for the caller.
#include <functional>

#include "analytics/AdsSource.h"
#include "analytics/AdsType.h"
#include "platform/engine/Routine.h"

namespace qv {
class AdMediation;
class Component;
}  // namespace qv

namespace quorvix {

class AdsConfig;

class RewardedAdManager {
 public:
  using Callback = std::function<void()>;

  // How often and how many times the flag is looked at after a close: 20 looks, 2 s in all.
  static constexpr float kRewardCheckInterval = 0.1f;  // real seconds
  static constexpr int kRewardChecks = 20;

  // Registers the five mediation callbacks; the reward check runs as a sequence of `owner`.
  RewardedAdManager(AdsConfig& config, qv::AdMediation& mediation, qv::Component& owner);
  RewardedAdManager(const RewardedAdManager&) = delete;
  RewardedAdManager& operator=(const RewardedAdManager&) = delete;

  void ShowRewarded(Callback CallbackRewardedAdCompleted, Callback CallbackRewardedAdSkipped,
                    Callback CallbackRewardedNotAvailable, TelvaneEventTracker::AdsType adsType,
                    TelvaneEventTracker::AdsSource adsSource);

  Callback OnRewardComplete;
  Callback OnRewardSkip;
  TelvaneEventTracker::AdsType adsType = TelvaneEventTracker::AdsType::Revive;
  TelvaneEventTracker::AdsSource adsSource = TelvaneEventTracker::AdsSource::Lobby;
  bool isRewardAds = false;

 private:
  void RewardedVideoOnAdOpenedEvent();
  void RewardedVideoOnAdClickedEvent();
  void RewardedVideoOnAdClosedEvent();
  void RewardedVideoOnAdRewardedEvent();
  void RewardedVideoOnAdShowFailedEvent(int errorCode);
  qv::Routine CheckReward();
  void RewardComplete();
  void RewardSkip();

  AdsConfig& config;
  qv::AdMediation& mediation;
  qv::Component& owner;
  qv::RoutineId rewardCheck = 0;
};

}  // namespace quorvix
