#pragma once
// Runs the online services' start-up check once per process. Components that need the services
// start at once when IsInitSuccessful() holds, otherwise they add a handler to
// EventInitSuccessful() (and remove it when disabled).
#include <functional>

#include "online/MulticastCallback.h"

namespace qv {
class AnalyticsService;
class RemoteConfigService;
}  // namespace qv

namespace quorvix {

class OnlineServicesManager {
 public:
  // Over the given services; GetInstance() uses the process's current ones, which must be set first.
  OnlineServicesManager(qv::RemoteConfigService& service, qv::AnalyticsService& analytics);
  OnlineServicesManager(const OnlineServicesManager&) = delete;
  OnlineServicesManager& operator=(const OnlineServicesManager&) = delete;

  static OnlineServicesManager& GetInstance();

  // The first call starts the check; later calls do nothing at all, their callbacks included.
  // On success the analytics service is brought up, then OnSuccess runs, then IsInitSuccessful()
  // becomes true, then EventInitSuccessful() is raised. On failure OnFail runs (when given).
  void CheckAndFixDependenciesAsync(std::function<void()> OnSuccess, std::function<void()> OnFail = {});

  bool IsInitSuccessful() const { return isInitSuccessful_; }
  MulticastCallback& EventInitSuccessful() { return eventInitSuccessful_; }

 private:
  qv::RemoteConfigService& service_;
  qv::AnalyticsService& analytics_;
  bool isInitSuccessful_ = false;
  bool checkRequested_ = false;
  MulticastCallback eventInitSuccessful_;
};

}  // namespace quorvix
