/*
 * Replaces process-wide services with test ones in the constructor, builds the player's services
 * in a fresh world, and takes the store, clock, texts and log sink away again in the destructor. A
 * test calls LoadLobby and then reaches components through Find. Calendar time and frame time are
 * separate: changing now moves the first, Step and Seconds the second.
 */
#pragma once
// The real lobby scene from the assets folder over the services start-up would have made (skins,
// gold, emotes, toasts), with an in-memory store, an injected daily-reward clock and the interface
// at the reference size. For the lobby's panels as the game builds them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/JsonSceneSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/render/scene/RenderAssets.h"
#include "platform/services/dailyreward/DailyRewardTimer.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/ui/UiSystem.h"
#include "profile/CoinManager.h"
#include "profile/EmojiCatalog.h"
#include "profile/SkinCatalog.h"
#include "profile/SkinManager.h"
#include "profile/SkinTextureMapper.h"
#include "ui/ToastUIScript.h"

namespace quorvix::testing {

inline const std::string kAssets = std::string(QV_SOURCE_DIR) + "/assets";

class LobbyScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  LobbyScene() {
    // With a fixed seed, random draws repeat from run to run.
    qv::Random::InitState(11);
    qv::PrefsStore::SetCurrent(std::make_unique<qv::MemoryPrefsStore>());
    // The function reads now at each call, so a test moves the clock just by changing the member.
    qv::DailyRewardTimer::SetClock([this] { return now; });
    qv::LocalizationTable::SetCurrent(qv::LocalizationTable::Load(kAssets + "/locale", "en"));
    qv::log::SetSink([this](qv::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    // The catalogue is static, so the first fixture in the process fills it and later ones skip
    // reading the file.
    if (EmojiCatalog::Shipped().entries.empty()) EmojiCatalog::SetShipped(*EmojiCatalog::LoadFile(kAssets + "/catalog/emotes.json"));
    qv::InstallAssetResolvers(kAssets);
    ui.SetScreenSize({1920, 1080});
    world.scenes().SetErrorHandler([this](const std::string& message) { errors.push_back(message); });
    world.scenes().SetSource(std::make_unique<qv::JsonSceneSource>(kAssets));
    qv::World::ConstructionScope scope(world);
    qv::GameObject& services = world.CreateObject("Services");
    // The services must outlive the scene change in LoadLobby, since coins keeps pointing at one
    // of them.
    world.DontDestroyOnLoad(services);
    services.AddComponent<SkinTextureMapper>().Load(*SkinCatalog::LoadFile(kAssets + "/catalog/skins.json"));
    services.AddComponent<SkinManager>();
    coins = &services.AddComponent<CoinManager>();
    services.AddComponent<ToastUIScript>();
  }

  ~LobbyScene() override {
    // The sink and the clock function hold this and must be let go before the fixture is gone. The
    // body runs before the members are destroyed, so the world is torn down with no current store.
    qv::log::SetSink({});
    qv::DailyRewardTimer::SetClock({});
    qv::LocalizationTable::SetCurrent({});
    qv::PrefsStore::SetCurrent(nullptr);
  }

  // Loaded, created and started.
  void LoadLobby() {
    world.scenes().LoadScene("Menu");
    Step();
    Step();
    // A failure here ends only LoadLobby, not its caller. errors.front() is evaluated only when
    // the check fails, that is, when there is an error to print.
    ASSERT_TRUE(errors.empty()) << errors.front();
  }

  void Step() { world.Step(kFrame); }
  void Seconds(double seconds) {
    // Whole frames run until the span is covered: 0.01 s still runs one frame, and 0 runs none.
    for (double t = 0; t < seconds; t += kFrame) Step();
  }

  template <typename T>
  T& Find() {
    // The argument includes inactive objects, which is how a dialog that is still closed can be
    // found.
    T* found = world.FindObjectOfType<T>(true);
    if (!found) throw std::runtime_error("the lobby holds no such component");
    return *found;
  }

  // Toasts are read from the log and must match the whole line. The lines pile up during a test,
  // so an earlier toast counts as well.
  bool Toasted(const std::string& text) const {
    for (const std::string& line : logLines) {
      if (line == "ToastUI: " + text) return true;
    }
    return false;
  }

  std::chrono::system_clock::time_point now{std::chrono::seconds(1'800'000'000)};
  qv::World world;
  // Declared after world because its initializer adds the system to it, and members are
  // initialized in order of declaration.
  qv::UiSystem& ui = world.AddSystem<qv::UiSystem>(world);
  CoinManager* coins = nullptr;
  std::vector<std::string> errors;
  std::vector<std::string> logLines;
};

}  // namespace quorvix::testing
