/*
 * Gives every online test its own temporary folder and empty preference store, then tears both
 * down afterwards. The constructor only prepares settings and captures log lines; a test may still
 * change the settings before StartRun builds the services from them. Settle then drives those
 * services, and the reading helpers look at the analytics file and captured log. Calling StartRun
 * again replaces the services but keeps the folder, preferences and clock, which is how a test
 * plays a second run of the same install.
 */
#pragma once
// A world, an in-memory preference store, an analytics service writing to a temporary folder and a
// local remote-configuration service, with the online start-up manager over them. Settle() lets
// every worker finish and steps the world until the whole cycle has run.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/OnlineServicesManager.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"

namespace quorvix::testing {

inline std::string ShippedConsole() { return std::string(QV_SOURCE_DIR) + "/assets/remote/console.json"; }

class OnlineFixture : public ::testing::Test {
 protected:
  OnlineFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvix-online-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs the string's writable buffer, and
    // pattern holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    folder = pattern;
    qv::log::SetSink([this](qv::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    qv::PrefsStore::SetCurrent(std::make_unique<qv::MemoryPrefsStore>());
    settings.source = ShippedConsole();
    settings.dataDirectory = folder / "data";
    settings.clock = [this] { return now; };
  }

  ~OnlineFixture() override {
    // The manager was built on a reference to the service, so it goes first.
    online.reset();
    service.reset();
    qv::AnalyticsService::SetCurrent(nullptr);
    qv::PrefsStore::SetCurrent(std::make_unique<qv::MemoryPrefsStore>());
    // The sink captures this fixture, so it must be detached before logLines is destroyed.
    qv::log::SetSink({});
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // One run of the game: fresh services over the same data folder and preference store.
  OnlineServicesManager& StartRun() {
    // The old manager refers to the old service, so it must be gone before the service is
    // replaced.
    online.reset();
    service = std::make_unique<qv::RemoteConfigService>(settings);
    qv::AnalyticsService::SetCurrent(std::make_unique<qv::AnalyticsService>(folder / "analytics.jsonl"));
    online = std::make_unique<OnlineServicesManager>(*service, qv::AnalyticsService::Current());
    return *online;
  }

  void Settle() {
    for (int frame = 0; frame < 10; ++frame) {
      // Waiting before every step lets work that one step's callbacks started finish in time for
      // the next step to deliver its result.
      service->WaitForPendingWork();
      world.Step(1.f / 60);
    }
  }

  std::filesystem::path WriteConsole(const nlohmann::json& values) const {
    auto path = folder / "console.json";
    std::ofstream(path, std::ios::trunc) << values.dump();
    return path;
  }

  std::vector<nlohmann::json> AnalyticsLines() const {
    std::vector<nlohmann::json> lines;
    // A file not yet written yields no lines, so the result is empty; a line that is not JSON
    // makes parse throw.
    std::ifstream file(folder / "analytics.jsonl");
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  std::vector<std::string> AnalyticsNames() const {
    std::vector<std::string> names;
    for (const auto& line : AnalyticsLines()) names.push_back(line["name"]);
    return names;
  }

  bool Logged(const std::string& text) const {
    for (const auto& line : logLines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  qv::World world;
  std::filesystem::path folder;
  qv::RemoteConfigSettings settings;
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(std::chrono::hours(480'000));
  std::unique_ptr<qv::RemoteConfigService> service;
  std::unique_ptr<OnlineServicesManager> online;
  std::vector<std::string> logLines;
};

}  // namespace quorvix::testing
