/*
 * Sets up the process-wide services a roster needs and leaves the roster itself to the test. The
 * fixture's constructor fixes the random seed, installs empty in-memory prefs, an English device
 * and a 20-scene build; CreateRoster then adds a RosterUnderTest, whose Initial feeds it the given
 * config. Tests that need skins call CreateSkinServices as well.
 */
#pragma once
// A roster over test values: its own remote values (the built-in defaults unless changed), a name
// dictionary, a build of a given number of scenes, a device language and the shipped skins.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/PlayerDataManager.h"
#include "online/ConfigData.h"
#include "online/RemoteConfig.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/services/device/Device.h"
#include "profile/SkinCatalog.h"
#include "profile/SkinManager.h"
#include "profile/SkinTextureMapper.h"

namespace quorvix::testing {

inline constexpr const char* kTestNames = R"({"US": ["Ann", "Bob", "Cal"], "fr": ["Louis", "Chloé"], "vn": ["Minh"]})";

inline ConfigData DefaultConfig() {
  ConfigData config;
  // Walks the key table itself, so a newly added key reaches the tests with its default and no
  // edit here.
  for (const RemoteConfig::Key& key : RemoteConfig::Keys()) config.Set(key.name, key.defaultValue);
  return config;
}

// Takes its remote values from the test instead of the process's remote configuration.
class RosterUnderTest : public PlayerDataManager {
 public:
  RosterUnderTest(std::string names, ConfigData config) : config(std::move(config)) { EditorStuff = std::move(names); }

 protected:
  // Must run after construction: called from the base constructor, this override would not be
  // reached and config would not exist yet.
  void Initial() override { Create(config); }

 private:
  ConfigData config;
};

class BuildOfScenes : public qv::SceneSource {
 public:
  // Inside the initialisers the bracketed names are the parameters, which hide the members of the
  // same name.
  explicit BuildOfScenes(int count, std::vector<int> reserved = {}) : count(count), reserved(std::move(reserved)) {}
  int SceneCount() const override { return count; }
  std::string SceneName(int buildIndex) const override { return "Scene" + std::to_string(buildIndex); }
  // Loading a scene from this source adds no objects, so a test sees only what it creates itself.
  void Build(int, qv::World&) override {}
  bool IsReserved(int buildIndex) const override {
    return std::find(reserved.begin(), reserved.end(), buildIndex) != reserved.end();
  }

 private:
  int count;
  std::vector<int> reserved;
};

class RosterFixture : public ::testing::Test {
 protected:
  RosterFixture() {
    // A fixed seed makes random picks repeat from run to run.
    qv::Random::InitState(77);
    qv::PrefsStore::SetCurrent(std::make_unique<qv::MemoryPrefsStore>());
    SetLanguage("English");
    world.scenes().SetSource(std::make_unique<BuildOfScenes>(20));
  }
  // The body runs before the world member is destroyed, so components torn down with the world no
  // longer find this device.
  ~RosterFixture() override { qv::Device::SetCurrent(nullptr); }

  static void SetLanguage(const std::string& language) {
    qv::DeviceSettings settings;
    settings.language = language;
    qv::Device::SetCurrent(std::make_unique<qv::Device>(
        qv::DataDirectory(std::filesystem::temp_directory_path() / "quorvix-roster-test"), settings));
  }

  void CreateSkinServices() {
    // Being static, the catalog is read from disk once per process and shared by later tests.
    static const SkinCatalog catalog =
        *SkinCatalog::LoadFile(std::filesystem::path(QV_SOURCE_DIR) / "assets" / "catalog" / "skins.json");
    world.CreateObject("SkinTextureMapper").AddComponent<SkinTextureMapper>().Load(catalog);
    world.CreateObject("SkinManager").AddComponent<SkinManager>();
  }

  PlayerDataManager& CreateRoster(const std::string& names = kTestNames, ConfigData config = DefaultConfig()) {
    return world.CreateObject("PlayerDataManager").AddComponent<RosterUnderTest>(names, std::move(config));
  }

  qv::World world;
};

}  // namespace quorvix::testing
