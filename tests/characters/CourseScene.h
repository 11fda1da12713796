#pragma once
// A course scene file loaded into a world with physics, as a round loads it, and what the scene
// checker finds wrong with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/destination/DestinationChoice.h"
#include "platform/engine/JsonSceneSource.h"
#include "platform/engine/SceneChecker.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/scene/RenderAssets.h"

namespace quorvix::test {

// The scene checker's problems with the assets whose messages name `file`.
inline std::vector<std::string> CourseProblems(const std::string& file) {
  qv::InstallAssetResolvers(QV_SOURCE_DIR "/assets");
  std::vector<std::string> problems = qv::CheckScenes(QV_SOURCE_DIR "/assets");
  std::erase_if(problems, [&file](const std::string& problem) { return problem.find(file) == std::string::npos; });
  return problems;
}

class CourseScene : public ::testing::Test {
 protected:
  void LoadCourse(const char* scene) {
    qv::InstallAssetResolvers(QV_SOURCE_DIR "/assets");
    qv::PhysicsSystem::Of(world);
    world.scenes().SetErrorHandler([this](const std::string& message) { errors.push_back(message); });
    world.scenes().SetSource(std::make_unique<qv::JsonSceneSource>(QV_SOURCE_DIR "/assets"));
    world.scenes().LoadScene(scene);
    world.Step(0.02f);
  }

  std::vector<qv::GameObject*> Tagged(const char* tag) { return world.FindGameObjectsWithTag(tag); }

  // The destinations, each expected to stand in a row under a parent.
  std::vector<qv::GameObject*> DestinationsInRows() {
    std::vector<qv::GameObject*> destinations = Tagged("Destination");
    for (qv::GameObject* destination : destinations) {
      EXPECT_NE(destination->transform().parent(), nullptr) << destination->name() << " stands in no row";
    }
    return destinations;
  }

  static float FarthestZ(const std::vector<qv::GameObject*>& objects) {
    float farthest = 0;
    for (const qv::GameObject* object : objects) farthest = std::max(farthest, object->transform().position().z);
    return farthest;
  }

  // A higher route: some row holds a destination more than 2 units above another at its z.
  static bool HasHigherRoute(const std::vector<qv::GameObject*>& destinations) {
    for (const qv::GameObject* low : destinations) {
      for (const qv::GameObject* high : destinations) {
        const qv::Vec3 a = low->transform().position();
        const qv::Vec3 b = high->transform().position();
        if (low->transform().parent() == high->transform().parent() &&
            std::abs(a.z - b.z) <= DestinationChoice::kSameRow && b.y - a.y > 2) {
          return true;
        }
      }
    }
    return false;
  }

  qv::World world;
  std::vector<std::string> errors;
};

}  // namespace quorvix::test
