#pragma once
// A world with the ad service over the local provider (its settings in `provider`), the built-in
// remote values, a ready analytics service writing to a temporary folder, the shipped English
// texts and a reachable network. Frames are 1/60 s; Run steps whole frames.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "ads/WaitLoadingAdsScreen.h"
#include "online/ConfigData.h"
#include "online/RemoteConfig.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/services/ads/LocalAdMediation.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/ui/Button.h"
#include "profile/ToolUtils.h"
#include "ads/ToastRecorder.h"

namespace quorvix::testing {

inline ConfigData DefaultConfig() {
  ConfigData config;
  for (const RemoteConfig::Key& key : RemoteConfig::Keys()) config.Set(key.name, key.defaultValue);
  return config;
}

// Takes its remote values from the test instead of the process's remote configuration.
class AdsManagerUnderTest : public AdsManager {
 public:
  explicit AdsManagerUnderTest(ConfigData config) : config(std::move(config)) {}

 protected:
  void Initial() override { Create(config); }

 private:
  ConfigData config;
};

class AdsFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  AdsFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvix-ads-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    folder = pattern;
    auto analytics = std::make_unique<qv::AnalyticsService>(folder / qv::AnalyticsService::kFileName);
    analytics->SetReady(true);
    qv::AnalyticsService::SetCurrent(std::move(analytics));
    qv::PrefsStore::SetCurrent(std::make_unique<qv::MemoryPrefsStore>());
    qv::LocalizationTable::SetCurrent(
        qv::LocalizationTable::Load(std::filesystem::path(QV_SOURCE_DIR) / "assets" / "locale", "en"));
    auto local = std::make_unique<qv::LocalAdMediation>();
    provider = &local->Settings();
    qv::AdMediation::SetCurrent(std::move(local));
    SetOnline(true);
  }

  ~AdsFixture() override {
    // The provider stays until the next test replaces it: the world, freed after this body, still
    // unregisters the ad service from it.
    ToolUtils::SetReachabilityCheck({});
    qv::AnalyticsService::SetCurrent(nullptr);
    qv::LocalizationTable::SetCurrent({});
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  void SetOnline(bool online) {
    ToolUtils::SetReachabilityCheck([this] { return this->online; });
    this->online = online;
  }

  AdsManager& CreateAds(ConfigData config = DefaultConfig()) {
    return world.CreateObject("AdsManager").AddComponent<AdsManagerUnderTest>(std::move(config));
  }

  // The loading screen with its container and close button as the start-up scene builds it.
  WaitLoadingAdsScreen& CreateLoadingScreen() {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& root = world.CreateObject("WaitLoadingAdsScreen");
    qv::GameObject& container = world.CreateObject("Container", &root.transform());
    qv::GameObject& close = world.CreateObject("Close", &container.transform());
    auto& screen = root.AddComponent<WaitLoadingAdsScreen>();
    screen.container = &container;
    screen.btnClose = &close.AddComponent<qv::Button>();
    container.SetActive(false);
    return screen;
  }

  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Step(kFrame);
  }

  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    std::ifstream file(folder / qv::AnalyticsService::kFileName);
    for (std::string line; std::getline(file, line);) names.push_back(nlohmann::json::parse(line)["name"]);
    return names;
  }

  std::filesystem::path folder;
  qv::World world;
  ToastRecorder toasts{world};
  qv::LocalAdSettings* provider = nullptr;
  bool online = true;
};

}  // namespace quorvix::testing
