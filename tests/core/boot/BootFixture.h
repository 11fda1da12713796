#pragma once
// A world with two code-built scenes ("Startup" and "Menu") and an in-memory preference store;
// StepSeconds advances fixed 1/60 s frames.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPrefsStore.h"

namespace quorvix::testing {

class NamedScenes : public qv::SceneSource {
 public:
  explicit NamedScenes(std::vector<std::string> names) : names_(std::move(names)) {}
  int SceneCount() const override { return static_cast<int>(names_.size()); }
  std::string SceneName(int buildIndex) const override { return names_.at(buildIndex); }
  void Build(int buildIndex, qv::World& world) override { world.CreateObject(names_.at(buildIndex)); }

 private:
  std::vector<std::string> names_;
};

inline nlohmann::json ReadAsset(const std::string& relative) {
  std::ifstream file(std::string(QV_SOURCE_DIR) + "/assets/" + relative);
  return nlohmann::json::parse(file);
}

class BootFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  BootFixture() {
    qv::PrefsStore::SetCurrent(std::make_unique<qv::MemoryPrefsStore>());
    world.scenes().SetSource(std::make_unique<NamedScenes>(std::vector<std::string>{"Startup", "Menu", "Round"}));
    world.scenes().LoadScene(0);
    world.Step(kFrame);
  }

  void StepSeconds(double seconds) {
    double end = world.time().time + seconds - 1e-6;
    while (world.time().time < end) world.Step(kFrame);
  }

  // Steps until the condition holds; the game time it then shows, or a negative value after `limit` s.
  template <typename Condition>
  double StepUntil(Condition condition, double limit = 20) {
    double end = world.time().time + limit;
    while (world.time().time < end) {
      world.Step(kFrame);
      if (condition()) return world.time().time;
    }
    return -1;
  }

  static std::shared_ptr<const qv::AnimatorController> ShippedLoadingScreenAnimator() {
    return qv::AnimatorController::FromJson(ReadAsset("animators/LoadingScreen.json"));
  }

  qv::World world;
};

}  // namespace quorvix::testing
