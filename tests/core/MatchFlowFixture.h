#pragma once
// A world over the game's build list (scenes built by the test, empty by default), an in-memory
// preference store, a seeded random source and a roster that holds only what the test gives it.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/PlayerDataManager.h"
#include "maps/RoundRules.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPrefsStore.h"

namespace quorvix::testing {

inline std::span<const std::string_view> BuildNames() { return BuildSceneNames(); }

class GameBuild : public qv::SceneSource {
 public:
  using Builder = std::function<void(int buildIndex, qv::World& world)>;
  explicit GameBuild(Builder builder) : builder(std::move(builder)) {}
  int SceneCount() const override { return static_cast<int>(BuildNames().size()); }
  std::string SceneName(int buildIndex) const override { return std::string(BuildNames()[buildIndex]); }
  void Build(int buildIndex, qv::World& world) override {
    if (builder) builder(buildIndex, world);
  }

 private:
  Builder builder;
};

// The roster without its creation work: the test sets the lists and characters it needs.
class TestRoster : public PlayerDataManager {
 protected:
  void Initial() override {}
};

class MatchFlowFixture : public ::testing::Test {
 protected:
  MatchFlowFixture() {
    qv::Random::InitState(2024);
    qv::PrefsStore::SetCurrent(std::make_unique<qv::MemoryPrefsStore>());
    world.scenes().SetSource(std::make_unique<GameBuild>([this](int index, qv::World& w) {
      if (buildScene) buildScene(index, w);
    }));
    roster = &world.CreateObject("PlayerDataManager").AddComponent<TestRoster>();
  }

  ~MatchFlowFixture() override { qv::PrefsStore::SetCurrent(std::make_unique<qv::MemoryPrefsStore>()); }

  void Frames(int count, float frame = 1.f / 60) {
    for (int i = 0; i < count; ++i) world.Step(frame);
  }

  // Steps until the given game time has passed.
  void Seconds(double seconds, float frame = 1.f / 60) {
    const double end = world.time().time + seconds;
    while (world.time().time < end - 1e-9) world.Step(frame);
  }

  const std::string& ActiveScene() { return world.scenes().activeScene().name; }

  qv::World world;
  GameBuild::Builder buildScene;
  PlayerDataManager* roster = nullptr;
};

}  // namespace quorvix::testing
