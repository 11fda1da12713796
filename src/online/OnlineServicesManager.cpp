/*
 * Runs one dependency check for the process and announces its success in two ways: through the
 * callback of the caller that started it, and through an event for later comers. Analytics is
 * marked ready before either is told.
 */
#include "online/OnlineServicesManager.h"

#include "platform/log/Log.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"

namespace quorvix {

OnlineServicesManager::OnlineServicesManager(qv::RemoteConfigService& service, qv::AnalyticsService& analytics)
    : service_(service), analytics_(analytics) {}

OnlineServicesManager& OnlineServicesManager::GetInstance() {
  static OnlineServicesManager instance(qv::RemoteConfigService::Current(), qv::AnalyticsService::Current());
  return instance;
}

void OnlineServicesManager::CheckAndFixDependenciesAsync(std::function<void()> OnSuccess,
                                                          std::function<void()> OnFail) {
  if (checkRequested_) return;
  // Set before the request goes out and left set on failure, so a failed check is not tried again.
  checkRequested_ = true;
  service_.CheckDependencies([this, OnSuccess = std::move(OnSuccess), OnFail = std::move(OnFail)](
                                 qv::ServicesStatus status) {
    if (status != qv::ServicesStatus::Available) {
      qv::log::Error("Could not resolve all online service dependencies: ", qv::ServicesStatusName(status));
      if (OnFail) OnFail();
      return;
    }
    analytics_.SetReady(true);
    if (OnSuccess) OnSuccess();
    // The flag turns true before the event, so handlers already see it. A component that finds it
    // false during OnSuccess can still subscribe and is reached by Invoke.
    isInitSuccessful_ = true;
    eventInitSuccessful_.Invoke();
  });
}

}  // namespace quorvix
