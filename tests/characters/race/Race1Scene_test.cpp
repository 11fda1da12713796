#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/JsonSceneSource.h"
#include "platform/engine/SceneChecker.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/scene/RenderAssets.h"

namespace quorvix::test {
namespace {

using ::testing::IsEmpty;

std::vector<std::string> Race1Problems() {
  qv::InstallAssetResolvers(QV_SOURCE_DIR "/assets");
  std::vector<std::string> problems = qv::CheckScenes(QV_SOURCE_DIR "/assets");
  std::erase_if(problems, [](const std::string& problem) { return problem.find("Race1") == std::string::npos; });
  return problems;
}

TEST(Race1Scene, ReadsCleanly) { EXPECT_THAT(Race1Problems(), IsEmpty()); }

class Race1Course : public ::testing::Test {
 protected:
  void SetUp() override {
    qv::InstallAssetResolvers(QV_SOURCE_DIR "/assets");
    qv::PhysicsSystem::Of(world);
    world.scenes().SetErrorHandler([this](const std::string& message) { errors.push_back(message); });
    world.scenes().SetSource(std::make_unique<qv::JsonSceneSource>(QV_SOURCE_DIR "/assets"));
    world.scenes().LoadScene("Race1");
    world.Step(0.02f);
  }

  std::vector<qv::GameObject*> Tagged(const char* tag) { return world.FindGameObjectsWithTag(tag); }

  qv::World world;
  std::vector<std::string> errors;
};

TEST_F(Race1Course, HoldsTheMarkersARaceNeeds) {
  ASSERT_THAT(errors, IsEmpty());
  qv::GameObject* start = world.FindWithTag("StartingGround");
  ASSERT_NE(start, nullptr);
  // The round-1 grid is 8 places across the starting ground's collider, about 1.3 units apart at least.
  qv::Bounds ground = start->GetComponent<qv::Collider>()->bounds();
  EXPECT_GE(ground.Size().x / 7, 1.3f);

  std::vector<qv::GameObject*> destinations = Tagged("Destination");
  ASSERT_GE(destinations.size(), 20u);
  float finishZ = 0;
  for (qv::GameObject* destination : destinations) {
    EXPECT_NE(destination->transform().parent(), nullptr) << destination->name() << " stands in no row";
    finishZ = std::max(finishZ, destination->transform().position().z);
  }
  EXPECT_GT(finishZ, 350);  // a 45 to 75 s run at 10 units a second, with detours
  EXPECT_LT(finishZ, 500);

  // The high road: some row holds a destination more than 2 units above another of the same z.
  bool highRoad = false;
  for (qv::GameObject* low : destinations) {
    for (qv::GameObject* high : destinations) {
      qv::Vec3 a = low->transform().position();
      qv::Vec3 b = high->transform().position();
      highRoad = highRoad || (low->transform().parent() == high->transform().parent() && std::abs(a.z - b.z) <= 0.5f &&
                              b.y - a.y > 2);
    }
  }
  EXPECT_TRUE(highRoad);

  // Checkpoints: each parent tagged "CheckPoint" carries a tagged ground pad at its own position.
  int checkpoints = 0;
  for (qv::GameObject* checkpoint : Tagged("CheckPoint")) {
    if (checkpoint->GetComponent<qv::Collider>()) continue;
    ++checkpoints;
    qv::Transform* pad = checkpoint->transform().Find("Pad");
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->gameObject().CompareTag("CheckPoint"));
  }
  EXPECT_GE(checkpoints, 3);
  EXPECT_FALSE(Tagged("Obstacle").empty());
  EXPECT_FALSE(Tagged("ObstacleBouncing").empty());
}

}  // namespace
}  // namespace quorvix::test
