#pragma once
// The one entry point for rewarded videos: decides whether one can be shown, covers the screen while
// it loads, and turns the mediation service's callbacks into exactly one outcome for the caller.
#include <functional>
#include <memory>
#include <string>

#include "ads/AdsConfig.h"
#include "ads/RewardedAdManager.h"
#include "analytics/AdsSource.h"
#include "analytics/AdsType.h"
#include "platform/engine/Singleton.h"

namespace qv {
class AdMediation;
}  // namespace qv

namespace quorvix {

class ConfigData;

class AdsManager : public qv::Singleton<AdsManager> {
 public:
  using Callback = std::function<void()>;

  // The mediation account's application key; a setting (SetApplicationKey) with this default.
  static constexpr const char* kDefaultApplicationKey = "7f3ba164";

  AdsManager() = default;
  // Scene copies destroy themselves at creation, so a copy carries no video state.
  AdsManager(const AdsManager& other) : qv::Singleton<AdsManager>(other) {}

  // Read when the service is created.
  static void SetApplicationKey(std::string key);
  static const std::string& ApplicationKey();

  // A value of another type stops the update with an error line; the keys before it keep their values.
  void UpdateConfigData(const ConfigData& configData);
  void OnApplicationPause(bool isPaused);
  // Exactly one of the callbacks runs later, or none when the mediation service fails to show the
  // video. The skipped and not-available callbacks may be empty.
  void ShowRewarded(Callback CallbackRewardedAdCompleted, Callback CallbackRewardedAdSkipped,
                    Callback CallbackRewardedNotAvailable, TelvaneEventTracker::AdsType adsType,
                    TelvaneEventTracker::AdsSource adsSource, bool isShowLoadingAdsScreen);

  const AdsConfig& Config() const { return adsConfig; }

 protected:
  // Creation over the process's remote configuration, which also hands later updates in.
  void Initial() override;
  void OnDestroy() override;
  // The creation steps after the remote values: mediation service, impressions, rewarded videos.
  void Create(const ConfigData& configData);

 private:
  static void ShowNotAvailableToast();

  AdsConfig adsConfig;
  qv::AdMediation* mediation = nullptr;
  std::unique_ptr<RewardedAdManager> rewardedAdManager;
  bool receivesRemoteUpdates = false;
};

}  // namespace quorvix
