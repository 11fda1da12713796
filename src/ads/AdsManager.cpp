/*
 * Joins the remote configuration, the mediation service and the rewarded video flow. Initial
 * subscribes to configuration updates and hands the current values to Create, which starts
 * mediation and builds the rewarded manager; OnDestroy undoes the registrations. ShowRewarded
 * wraps the caller's callbacks with the cover screen and the toast, then passes them on. The
 * rewarded manager holds a reference to adsConfig, so later updates reach it without rebuilding
 * it.
 */
#include "ads/AdsManager.h"

#include <utility>

#include "ads/WaitLoadingAdsScreen.h"
#include "analytics/GameEventTracker.h"
#include "analytics/ImpressionData.h"
#include "online/RemoteConfig.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/services/ads/AdMediation.h"
#include "platform/services/ads/AdPlaybackSystem.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/services/remoteconfig/RemoteConfigTypeError.h"
#include "profile/ToolUtils.h"
#include "ui/ToastUIScript.h"

namespace quorvix {

QV_COMPONENT(AdsManager);

namespace {
// A function-local static is built on first use, so the key can be set or read even during static
// initialisation elsewhere.
std::string& ApplicationKeySetting() {
  static std::string key = AdsManager::kDefaultApplicationKey;
  return key;
}

// Runs the caller's action, then the extra step.
AdsManager::Callback Then(AdsManager::Callback first, AdsManager::Callback then) {
  // The first action may be empty and is then skipped; the second is called unchecked and must be
  // set.
  return [first = std::move(first), then = std::move(then)] {
    if (first) first();
    then();
  };
}
}  // namespace

void AdsManager::SetApplicationKey(std::string key) { ApplicationKeySetting() = std::move(key); }

const std::string& AdsManager::ApplicationKey() { return ApplicationKeySetting(); }

void AdsManager::Initial() {
  RemoteConfig& remote = RemoteConfig::GetInstance();
  // The receiver captures this object, which is why OnDestroy has to replace it with an empty one.
  remote.SetConfigReceiver(RemoteConfig::ConfigReceiver::AdsManager,
                           [this](const ConfigData& configData) { UpdateConfigData(configData); });
  // Remembers that the receiver is this object's own. A scene copy starts with false, so
  // destroying the copy leaves the original's registration in place.
  receivesRemoteUpdates = true;
  Create(remote.configData);
}

void AdsManager::Create(const ConfigData& configData) {
  UpdateConfigData(configData);
  mediation = &qv::AdMediation::Current();
  mediation->Init(ApplicationKey());
  mediation->SetImpressionListener([](const qv::AdImpressionData& data) {
    const ImpressionData impression{data.mediationPlatform, data.adNetwork, data.instanceName, data.adUnit,
                                    data.revenue};
    GameEventTracker::LogImpressionSuccessEvent(&impression);
  });
  // Needs mediation set and adsConfig filled; it keeps references to both and to this component,
  // which runs its routine.
  rewardedAdManager = std::make_unique<RewardedAdManager>(adsConfig, *mediation, *this);
  // Adds the playback system only if the world has none yet.
  if (!world().GetSystem<qv::AdPlaybackSystem>()) world().AddSystem<qv::AdPlaybackSystem>();
}

void AdsManager::OnDestroy() {
  // The services outlive this object and must not call into it.
  if (receivesRemoteUpdates) RemoteConfig::GetInstance().SetConfigReceiver(RemoteConfig::ConfigReceiver::AdsManager, {});
  // A rewarded manager exists only once Create has set mediation, so this check also guards the
  // pointer. The video listeners capture the manager and must be gone before it is.
  if (rewardedAdManager) {
    mediation->SetRewardedVideoListener({});
    mediation->SetImpressionListener({});
  }
}

void AdsManager::UpdateConfigData(const ConfigData& configData) {
  // Caught here so that one badly typed value cannot stop Create before mediation is set up.
  try {
    adsConfig.Update(configData);
  } catch (const qv::RemoteConfigTypeError& error) {
    qv::log::Error("AdsManager: ", error.what());
  }
}

void AdsManager::OnApplicationPause(bool isPaused) {
  // A pause can arrive before Create has run, when mediation is still null.
  if (mediation) mediation->OnApplicationPause(isPaused);
}

void AdsManager::ShowRewarded(Callback CallbackRewardedAdCompleted, Callback CallbackRewardedAdSkipped,
                              Callback CallbackRewardedNotAvailable, TelvaneEventTracker::AdsType adsType,
                              TelvaneEventTracker::AdsSource adsSource, bool isShowLoadingAdsScreen) {
  if (!CallbackRewardedAdSkipped) CallbackRewardedAdSkipped = [] { qv::log::Info("AdsManager: rewarded video skipped"); };
  if (!CallbackRewardedNotAvailable) {
    CallbackRewardedNotAvailable = [] { qv::log::Info("AdsManager: rewarded video not available"); };
  }
  // The cover goes up before the request, and closing it is appended to all three outcomes.
  if (isShowLoadingAdsScreen) {
    if (WaitLoadingAdsScreen* screen = WaitLoadingAdsScreen::Instance()) screen->Show();
    const auto closeScreen = [] {
      // Looks the screen up again because this runs later, when the earlier one may no longer
      // exist.
      if (WaitLoadingAdsScreen* screen = WaitLoadingAdsScreen::Instance()) screen->Close();
    };
    CallbackRewardedAdCompleted = Then(std::move(CallbackRewardedAdCompleted), closeScreen);
    CallbackRewardedAdSkipped = Then(std::move(CallbackRewardedAdSkipped), closeScreen);
    CallbackRewardedNotAvailable = Then(std::move(CallbackRewardedNotAvailable), closeScreen);
  }
  // Logged before any availability check, so a click counts even when no video can be shown.
  GameEventTracker::LogRewardClickToShow(adsType, adsSource);
  // Wrapped last, so it runs first: toast, then the caller's action, then the closing of the cover
  // if one was asked for.
  CallbackRewardedNotAvailable = Then(ShowNotAvailableToast, std::move(CallbackRewardedNotAvailable));
  if (!rewardedAdManager) {
    qv::log::Error("AdsManager: rewarded video asked for before the service was created");
    CallbackRewardedNotAvailable();
    return;
  }
  rewardedAdManager->ShowRewarded(std::move(CallbackRewardedAdCompleted), std::move(CallbackRewardedAdSkipped),
                                  std::move(CallbackRewardedNotAvailable), adsType, adsSource);
}

void AdsManager::ShowNotAvailableToast() {
  const qv::LocalizationTable& texts = qv::LocalizationTable::Current();
  if (ToolUtils::IsInternetAvailable()) {
    ToastUIScript::ShowToast(texts.Get("Script/Ad not available!!!"));
    return;
  }
  std::string message = texts.Get("Script/No connections are available");
  // Turns each "2222" in the text into a line break. For "No net2222Retry" the marker is found at
  // 6, and the search goes on at 7, just past the inserted break.
  for (size_t at = message.find("2222"); at != std::string::npos; at = message.find("2222", at + 1)) {
    message.replace(at, 4, "\n");
  }
  ToastUIScript::ShowToast(message);
}

}  // namespace quorvix
