#pragma once
// The online fixture plus what the prompts and notifications reach for: a wall clock the test
// moves (the game's and the notification service's), local time in UTC, a device that records the
// addresses it is asked to open, and analytics that take events at once.
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "platform/services/device/Device.h"
#include "platform/services/notifications/LocalNotificationService.h"
#include "platform/services/notifications/NotificationService.h"
#include "profile/ToolUtils.h"

namespace quorvix::testing {

class PromptsFixture : public OnlineFixture {
 protected:
  PromptsFixture() {
    setenv("TZ", "UTC", 1);
    tzset();
    ToolUtils::SetClock([this] { return now; });
    auto device = std::make_unique<qv::Device>(qv::DataDirectory(folder / "device"));
    device->SetUrlOpener([this](const std::string& url) {
      openedUrls.push_back(url);
      return true;
    });
    qv::Device::SetCurrent(std::move(device));
    auto notifications = std::make_unique<qv::LocalNotificationService>(
        std::filesystem::path{}, [this] { return now; });
    localNotifications = notifications.get();
    qv::NotificationService::SetCurrent(std::move(notifications));
    qv::AnalyticsService::SetCurrent(std::make_unique<qv::AnalyticsService>(folder / "analytics.jsonl"));
    qv::AnalyticsService::Current().SetReady(true);
  }

  ~PromptsFixture() override {
    qv::NotificationService::SetCurrent(nullptr);
    qv::Device::SetCurrent(nullptr);
    ToolUtils::SetClock({});
  }

  // The wall clock at the given local (UTC) hour and minute of an ordinary day.
  void SetLocalTime(int hour, int minute = 0) {
    now = std::chrono::system_clock::time_point(std::chrono::hours(480'000) + std::chrono::hours(hour) +
                                                std::chrono::minutes(minute));
  }

  void RunRealSeconds(double seconds) {
    const double end = qv::Time::RealTime() + seconds;
    while (qv::Time::RealTime() < end - 1e-9) world.Step(kFrame);
  }

  static constexpr float kFrame = 1.f / 60;
  std::vector<std::string> openedUrls;
  qv::LocalNotificationService* localNotifications = nullptr;
};

}  // namespace quorvix::testing
