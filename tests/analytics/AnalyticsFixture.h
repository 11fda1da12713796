/*
 * Puts the process-wide analytics service, preferences and play clock into a known state for each
 * test and resets them afterwards. The constructor leaves everything ready for logging at once.
 * The readers parse the file anew on each call, so a test can log, look and log again.
 */
#pragma once
// A ready analytics service writing to a temporary analytics.jsonl, an in-memory preference store
// and a first-launch clock three days back; Lines() reads back what was sent.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/GeneralGameEventTracker.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "profile/DateTimePlayGame.h"

namespace quorvix::testing {

class AnalyticsFixture : public ::testing::Test {
 protected:
  static constexpr int64_t kFirstLaunch = 1'700'000'000;

  AnalyticsFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvix-analytics-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so `folder` can be set from it just after the
    // call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    folder = pattern;
    linesFile = folder / qv::AnalyticsService::kFileName;
    auto service = std::make_unique<qv::AnalyticsService>(linesFile);
    service->SetReady(true);
    qv::AnalyticsService::SetCurrent(std::move(service));
    qv::PrefsStore::SetCurrent(std::make_unique<qv::MemoryPrefsStore>());
    DateTimePlayGame::isInitDate = true;
    DateTimePlayGame::firstTimePlay = kFirstLaunch;
    // Three whole days and 5 s after the first launch, which events report as days 3; the spare
    // seconds keep the clock off the day boundary.
    DateTimePlayGame::now = kFirstLaunch + 3 * DateTimePlayGame::SECONDS_PER_DAY + 5;
  }

  ~AnalyticsFixture() override {
    // The service goes before the folder it writes to is removed.
    qv::AnalyticsService::SetCurrent(nullptr);
    // A fresh store keeps one test's counters from reaching the next.
    qv::PrefsStore::SetCurrent(std::make_unique<qv::MemoryPrefsStore>());
    TelvaneEventTracker::GeneralGameEventTracker::SetInternetAvailability({});
    DateTimePlayGame::isInitDate = false;
    std::error_code ignored;
    // The overload with an error code does not throw, which a destructor must not do.
    std::filesystem::remove_all(folder, ignored);
  }

  // The ordered type keeps the keys as they stand in the file, so comparing dumps also checks
  // their order.
  std::vector<nlohmann::ordered_json> Lines() const {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream file(linesFile);
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }

  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& line : Lines()) names.push_back(line["name"]);
    return names;
  }

  nlohmann::ordered_json LastParams() const {
    auto lines = Lines();
    // Marks the test as failed but does not end it, so the next line still has to avoid back() on
    // an empty list.
    if (lines.empty()) ADD_FAILURE() << "nothing was sent";
    return lines.empty() ? nlohmann::ordered_json() : lines.back()["params"];
  }

  std::filesystem::path folder;
  std::filesystem::path linesFile;
};

}  // namespace quorvix::testing
