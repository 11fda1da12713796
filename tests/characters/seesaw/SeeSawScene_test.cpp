#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/destination/DestinationManager.h"
#include "characters/seesaw/CourseJumps.h"
#include "characters/seesaw/SeeSaw.h"
#include "characters/seesaw/SeeSawAIController.h"
#include "platform/engine/JsonSceneSource.h"
#include "platform/engine/SceneChecker.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/scene/RenderAssets.h"

namespace quorvix::test {
namespace {

using ::testing::IsEmpty;

TEST(SeeSawScene, ReadsCleanly) {
  qv::InstallAssetResolvers(QV_SOURCE_DIR "/assets");
  std::vector<std::string> problems = qv::CheckScenes(QV_SOURCE_DIR "/assets");
  std::erase_if(problems, [](const std::string& problem) { return problem.find("SeeSaw.json") == std::string::npos; });
  EXPECT_THAT(problems, IsEmpty());
}

class SeeSawCourse : public ::testing::Test {
 protected:
  void SetUp() override {
    qv::InstallAssetResolvers(QV_SOURCE_DIR "/assets");
    qv::PhysicsSystem::Of(world);
    world.scenes().SetErrorHandler([this](const std::string& message) { errors.push_back(message); });
    world.scenes().SetSource(std::make_unique<qv::JsonSceneSource>(QV_SOURCE_DIR "/assets"));
    world.scenes().LoadScene("SeeSaw");
    world.Step(0.02f);
    registry = world.FindObjectOfType<DestinationManager>();
  }

  qv::World world;
  std::vector<std::string> errors;
  DestinationManager* registry = nullptr;
};

TEST_F(SeeSawCourse, EveryJumpToTheNextDestinationLandsWithRoomToRun) {
  ASSERT_THAT(errors, IsEmpty());
  ASSERT_NE(registry, nullptr);
  SeeSawAIController* tuning = nullptr;
  {
    qv::World::ConstructionScope scope(world);
    tuning = &world.CreateObject("Tuning").AddComponent<SeeSawAIController>();
  }
  const float forward =
      CourseJumps::PrefabJumpForwardSpeed(QV_SOURCE_DIR "/assets/prefabs/bots/SeeSawBot.json", "SeeSawAIController");
  CourseJumps jumps(world, *tuning, forward);
  EXPECT_THAT(jumps.Problems(registry->Destinations), IsEmpty());
}

// A bot that falls respawns on the last checkpoint's pad and heads for a destination of that pad.
TEST_F(SeeSawCourse, EveryCheckpointGivesARespawnedBotADestinationOnItsPad) {
  ASSERT_THAT(errors, IsEmpty());
  ASSERT_NE(registry, nullptr);
  int checkpoints = 0;
  for (qv::GameObject* checkpoint : world.FindGameObjectsWithTag("CheckPoint")) {
    if (checkpoint->GetComponent<qv::Collider>()) continue;
    ++checkpoints;
    const int index = registry->GetCheckPointIndex(checkpoint->transform().position());
    ASSERT_GT(index, 0) << checkpoint->name();
    EXPECT_EQ(registry->Destinations[index].GetMeshRenderer()->transform().parent(), &checkpoint->transform())
        << checkpoint->name();
  }
  EXPECT_GE(checkpoints, 3);
  EXPECT_FALSE(world.FindObjectsOfType<SeeSaw>().empty());
}

}  // namespace
}  // namespace quorvix::test
