#pragma once
// The ad-mediation service as the game sees it: rewarded-video readiness, show, the five video
// callbacks and impression data. Callbacks arrive on the main thread, from Advance.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ads/AdImpressionData.h"

namespace qv {

class AdMediation {
 public:
  struct RewardedVideoListener {
    std::function<void()> onOpened;
    std::function<void()> onClicked;
    std::function<void()> onClosed;
    std::function<void()> onRewarded;
    std::function<void(int errorCode)> onShowFailed;
  };
  using ImpressionListener = std::function<void(const AdImpressionData&)>;

  virtual ~AdMediation() = default;

  virtual void Init(const std::string& appKey) = 0;
  virtual void SetRewardedVideoListener(RewardedVideoListener listener) = 0;
  virtual void SetImpressionListener(ImpressionListener listener) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void OnApplicationPause(bool isPaused) = 0;
  // The provider's clock in real seconds; AdPlaybackSystem calls it once a frame.
  virtual void Advance(float realSeconds) = 0;

  // The process's service: the local rewarded-video provider with its default settings until the
  // app sets one.
  static AdMediation& Current();
  static void SetCurrent(std::unique_ptr<AdMediation> mediation);
};

}  // namespace qv
