#pragma once
// The local analytics service: events and user properties as JSON lines (analytics.jsonl in the
// data directory), each event also on the run's events stream. Until the online services' start-up
// check has brought it up (SetReady), everything is dropped, as a real service would not send yet.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/analytics/AnalyticsParameter.h"

namespace qv {

class AnalyticsService {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr const char* kFileName = "analytics.jsonl";
  // The service's standard screen-view event and its parameters.
  static constexpr const char* kScreenViewEvent = "screen_view";
  static constexpr const char* kScreenNameParameter = "screen_name";
  static constexpr const char* kScreenClassParameter = "screen_class";

  // An empty path keeps no lines (events still reach the events stream). Empty clock: system clock.
  explicit AnalyticsService(std::filesystem::path linesFile = {}, Clock clock = {});

  bool IsReady() const { return ready_; }
  void SetReady(bool ready) { ready_ = ready; }

  // Line: {"time": Unix seconds, "type": "event", "name", "params": {name: value, ...}}.
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});
  // Line: {"time", "type": "user_property", "name", "value"}.
  void SetUserProperty(const std::string& name, const std::string& value);

  // The service of the process. Until one is set, a service without a lines file serves.
  static AnalyticsService& Current();
  static void SetCurrent(std::unique_ptr<AnalyticsService> service);

 private:
  double NowUnixSeconds() const;
  void WriteLine(const std::string& line);

  std::filesystem::path linesFile_;
  Clock clock_;
  std::ofstream lines_;
  bool warnedUnwritable_ = false;
  bool ready_ = false;
};

}  // namespace qv
