/*
 * Turns each event or user property into one JSON object and appends it to the lines file; events
 * also go to EventStream. While the service is not ready both calls return at once, and nothing is
 * queued for later. The file is opened at the first line written, and trouble with it produces one
 * warning without stopping the events stream.
 */
#include "platform/services/analytics/AnalyticsService.h"


#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/services/events/EventStream.h"

namespace qv {

namespace {

std::unique_ptr<AnalyticsService>& CurrentService() {
  static std::unique_ptr<AnalyticsService> service;
  return service;
}

}  // namespace

AnalyticsService::AnalyticsService(std::filesystem::path linesFile, Clock clock)
    : linesFile_(std::move(linesFile)), clock_(std::move(clock)) {}

AnalyticsService& AnalyticsService::Current() {
  auto& service = CurrentService();
  // This fallback starts out not ready, so it drops events until SetReady is called on it.
  if (!service) service = std::make_unique<AnalyticsService>();
  return *service;
}

void AnalyticsService::SetCurrent(std::unique_ptr<AnalyticsService> service) { CurrentService() = std::move(service); }

double AnalyticsService::NowUnixSeconds() const {
  auto now = clock_ ? clock_() : std::chrono::system_clock::now();
  // The fraction is cut to whole milliseconds: 1.2345 seconds becomes 1234, then 1.234.
  auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  return static_cast<double>(milliseconds) / 1000.0;
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!ready_) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& parameter : parameters) {
    // Each value keeps its own kind, so an integer 3 is written as 3 and a double as 3.0. A
    // repeated parameter name overwrites the earlier value.
    std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
  }
  nlohmann::ordered_json line = {{"time", NowUnixSeconds()}, {"type", "event"}, {"name", name}, {"params", params}};
  WriteLine(line.dump());
  EventStream::Emit("analytics", {{"name", name}, {"params", params}});
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  if (!ready_) return;
  nlohmann::ordered_json line = {
      {"time", NowUnixSeconds()}, {"type", "user_property"}, {"name", name}, {"value", value}};
  WriteLine(line.dump());
}

void AnalyticsService::WriteLine(const std::string& line) {
  if (linesFile_.empty()) return;
  // Append mode keeps the lines of earlier runs. A failed open is tried again at the next line.
  if (!lines_.is_open()) lines_.open(linesFile_, std::ios::app);
  if (lines_) {
    lines_ << line << '\n';
    lines_.flush();
  }
  if (!lines_ && !warnedUnwritable_) {
    warnedUnwritable_ = true;
    log::Warning("Analytics: cannot write '", linesFile_.string(), "'; events are not kept");
  }
}

}  // namespace qv
