#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/destination/DestinationChoice.h"
#include "characters/destination/DestinationManager.h"
#include "characters/race/Race1AIController.h"
#include "characters/race/RaceJumpRules.h"
#include "characters/seesaw/SeeSaw.h"
#include "characters/seesaw/SeeSawManager.h"
#include "platform/engine/JsonSceneSource.h"
#include "platform/engine/SceneChecker.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/scene/MeshRenderer.h"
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

// The scene file's own forward add on the jump, which the bot prefab sets over the controller's default.
float PrefabJumpForwardSpeed() {
  std::ifstream file(QV_SOURCE_DIR "/assets/prefabs/bots/Race1Bot.json");
  const nlohmann::json prefab = nlohmann::json::parse(file);
  for (const nlohmann::json& child : prefab.at("children")) {
    for (const nlohmann::json& component : child.value("components", nlohmann::json::array())) {
      if (component.at("type") == "Race1AIController") return component.at("JumpScalableForwardSpeed").get<float>();
    }
  }
  ADD_FAILURE() << "the Race1 bot prefab sets no JumpScalableForwardSpeed";
  return 0;
}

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

  // The walkable piece under a point, and the height of its top there.
  struct GroundHit {
    qv::Collider* piece = nullptr;
    float top = 0;
  };
  std::optional<GroundHit> GroundUnder(qv::Vec3 point, float above, float below) {
    qv::PhysicsSystem& physics = qv::PhysicsSystem::Of(world);
    std::optional<GroundHit> nearest;
    float nearestDistance = 0;
    const qv::Vec3 origin = point + qv::axis::up * above;
    for (const qv::RaycastHit& hit : physics.physics().RaycastAll(origin, -qv::axis::up, above + below)) {
      qv::Collider* collider = physics.ColliderOf(hit.body);
      if (!collider || collider->isTrigger || !IsWalkable(*collider)) continue;
      if (!nearest || hit.distance < nearestDistance) {
        nearest = GroundHit{collider, hit.point.y};
        nearestDistance = hit.distance;
      }
    }
    return nearest;
  }

  static bool IsWalkable(const qv::Collider& collider) {
    return collider.CompareTag("Ground") || collider.CompareTag("CheckPoint") ||
           collider.CompareTag("StartingGround") || collider.CompareTag("Seesaw");
  }

  // Flies a jump as the motion rules do, from `start` along the level direction `along` at
  // `groundSpeed`; the landing point, or none when the jump ends in the water.
  std::optional<qv::Vec3> Land(qv::Vec3 start, qv::Vec3 along, float groundSpeed) {
    const Race1AIController& tuning = Tuning();
    qv::Vec3 velocity = along * (groundSpeed + jumpForwardSpeed) + qv::axis::up * tuning.JumpUpSpeed;
    qv::Vec3 position = start;
    for (int step = 0; step < 500; ++step) {
      velocity += along * tuning.AirAccelerationSpeed * kStep;
      velocity += tuning.Gravity * kStep;
      velocity *= 1.f / (1.f + tuning.Drag * kStep);
      const qv::Vec3 next = position + velocity * kStep;
      // A top passed through in this step, falling onto it or running into a rising ramp.
      const float above = std::max(position.y - next.y, 0.f) + 0.05f;
      if (std::optional<GroundHit> ground = GroundUnder(next, above, 0.05f)) {
        return qv::Vec3(next.x, ground->top, next.z);
      }
      if (next.y < start.y - kWaterDepth) return std::nullopt;
      position = next;
    }
    return std::nullopt;
  }

  const Race1AIController& Tuning() {
    if (!tuning_) {
      qv::World::ConstructionScope scope(world);
      tuning_ = &world.CreateObject("Tuning").AddComponent<Race1AIController>();
    }
    return *tuning_;
  }

  static constexpr float kStep = 0.02f;       // the physics step, seconds
  static constexpr float kWaterDepth = 20;    // below the take-off, a jump has missed
  qv::World world;
  std::vector<std::string> errors;
  float jumpForwardSpeed = PrefabJumpForwardSpeed();

 private:
  Race1AIController* tuning_ = nullptr;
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
  // A 45 to 75 s run: bots that jump the gaps cover more than 10 units a second.
  EXPECT_GT(finishZ, 350);
  EXPECT_LT(finishZ, 520);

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

TEST_F(Race1Course, ItsSeeSawPlanksAreFoundByTheRegistryAndLeadTheWay) {
  ASSERT_THAT(errors, IsEmpty());
  std::vector<qv::GameObject*> planks = Tagged("Seesaw");
  ASSERT_GE(planks.size(), 6u);
  const DestinationManager* registry = world.FindObjectOfType<DestinationManager>();
  ASSERT_NE(registry, nullptr);
  for (qv::GameObject* plank : planks) {
    EXPECT_NE(plank->GetComponent<SeeSaw>(), nullptr) << plank->name();
    EXPECT_EQ(SeeSawManager::Instance()->getSeesaw(plank->transform().position()), plank->GetComponent<SeeSaw>())
        << plank->name();
    // A bot crosses a plank because a destination lies on it.
    const bool aimedAt = std::any_of(registry->Destinations.begin(), registry->Destinations.end(),
                                     [&](const Destination& destination) {
                                       std::optional<GroundHit> under =
                                           GroundUnder(destination.GetMeshRenderer()->transform().position(), 1, 2);
                                       return under && &under->piece->gameObject() == plank;
                                     });
    EXPECT_TRUE(aimedAt) << plank->name() << " has no destination over it";
  }
}

// From every destination a bot heads for the one the race strategy picks next and jumps a unit before
// the far edge of the piece it stands on. The jump must land on ground whether the bot comes in at
// full speed or slanted and slowed (7 units a second along its way), and a full jump must leave a few
// units of ground to run on: in the air a bot keeps speeding up, and one that has to jump again at
// once carries that speed into a longer jump, and the next longer still, until one overshoots.
TEST_F(Race1Course, EveryJumpToTheNextDestinationLandsWithRoomToRun) {
  ASSERT_THAT(errors, IsEmpty());
  const DestinationManager* registry = world.FindObjectOfType<DestinationManager>();
  ASSERT_NE(registry, nullptr);
  const std::vector<Destination>& course = registry->Destinations;
  ASSERT_FALSE(course.empty());
  const float finishZ = course.back().GetMeshRenderer()->transform().position().z;
  const float fullSpeed = Tuning().MaxStableMoveSpeed;
  constexpr float kSlowSpeed = 7;    // units a second along the way, a slanted or jostled approach
  constexpr float kRoomToRun = 3;    // units of ground past a full jump's landing
  constexpr float kProbeStep = 0.25f;

  for (int k = 0; k + 1 < static_cast<int>(course.size()); ++k) {
    const qv::Vec3 from = course[k].GetMeshRenderer()->transform().position();
    int index = k;
    const qv::Vec3 to = course[DestinationChoice::ChooseAhead(index, from, course)].GetMeshRenderer()->transform().position();
    const std::string name = course[k].GetMeshRenderer()->gameObject().name() + " at z " + std::to_string(from.z);
    qv::Vec3 along = to - from;
    along.y = 0;
    ASSERT_GT(along.z, 0) << name << ": the next destination lies behind it";
    along = qv::Normalized(along);

    // Walk the way until the ground ends, or the next destination is reached.
    std::optional<GroundHit> standing = GroundUnder(from, 1, 3);
    ASSERT_TRUE(standing) << name << " stands over no ground";
    const float length = qv::Magnitude(qv::Vec3(to.x - from.x, 0, to.z - from.z));
    std::optional<qv::Vec3> takeOff;
    for (float travelled = kProbeStep; travelled < length && !takeOff; travelled += kProbeStep) {
      const qv::Vec3 point = from + along * travelled;
      if (point.z > finishZ) break;
      std::optional<GroundHit> ground = GroundUnder(point, 4, 4);
      if (ground) {
        standing = ground;
        continue;
      }
      // The ground ran out: the bot jumped a unit before the far edge of its last piece.
      const float jumpZ = standing->piece->bounds().Max().z - RaceJumpRules::kEdgeDistance;
      ASSERT_GE(point.z, jumpZ) << name << ": the way leaves the side of " << standing->piece->gameObject().name();
      const qv::Vec3 jump = from + along * ((jumpZ - from.z) / along.z);
      std::optional<GroundHit> underJump = GroundUnder(jump, 4, 4);
      ASSERT_TRUE(underJump) << name << ": no ground where the bot jumps";
      takeOff = qv::Vec3(jump.x, underJump->top, jump.z);
    }
    if (!takeOff) continue;

    std::optional<qv::Vec3> slow = Land(*takeOff, along, kSlowSpeed);
    EXPECT_TRUE(slow) << name << ": a slowed jump from z " << takeOff->z << " falls short";
    std::optional<qv::Vec3> full = Land(*takeOff, along, fullSpeed);
    ASSERT_TRUE(full) << name << ": a full jump from z " << takeOff->z << " lands in the water";
    EXPECT_TRUE(GroundUnder(*full + along * kRoomToRun, 1, 1))
        << name << ": a full jump from z " << takeOff->z << " lands at z " << full->z << " with no room to run";
  }
}

}  // namespace
}  // namespace quorvix::test
