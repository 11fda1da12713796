/*
 * Loads the SeeSaw course itself and checks that bots can get through it. The fixture loads the
 * scene and finds the destination registry, and its tests first assert that both worked, since
 * they go on to read the registry's list. Two of them follow the straight ways from each
 * destination to the one ChooseAhead picks: one hands the jumps to CourseJumps, the other probes
 * the lanes for fixed obstacles. The last one checks where a respawned bot is sent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "characters/CourseScene.h"
#include "characters/destination/DestinationChoice.h"
#include "characters/destination/DestinationManager.h"
#include "characters/obstacles/HandPunch.h"
#include "characters/obstacles/ObjectMove2Point.h"
#include "characters/obstacles/ObstacleRotateLoop.h"
#include "characters/obstacles/RotatorPhysic.h"
#include "characters/seesaw/CourseJumps.h"
#include "characters/obstacles/SeeSaw.h"
#include "characters/seesaw/SeeSawAIController.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/scene/MeshRenderer.h"

namespace quorvix::test {
namespace {

using ::testing::IsEmpty;

TEST(SeeSawScene, ReadsCleanly) { EXPECT_THAT(CourseProblems("SeeSaw.json"), IsEmpty()); }

class SeeSawCourse : public CourseScene {
 protected:
  void SetUp() override {
    LoadCourse("SeeSaw");
    registry = world.FindObjectOfType<DestinationManager>();
  }

  DestinationManager* registry = nullptr;
};

TEST_F(SeeSawCourse, EveryJumpToTheNextDestinationLandsWithRoomToRun) {
  ASSERT_THAT(errors, IsEmpty());
  ASSERT_NE(registry, nullptr);
  SeeSawAIController* tuning = nullptr;
  {
    qv::World::ConstructionScope scope(world);
    // This controller drives no bot; it only supplies the motion values. CourseJumps keeps a
    // reference to it, so it has to stay in the world until Problems returns.
    tuning = &world.CreateObject("Tuning").AddComponent<SeeSawAIController>();
  }
  const float forward =
      CourseJumps::PrefabJumpForwardSpeed(QV_SOURCE_DIR "/assets/prefabs/bots/SeeSawBot.json", "SeeSawAIController");
  CourseJumps jumps(world, *tuning, forward);
  EXPECT_THAT(jumps.Problems(registry->Destinations), IsEmpty());
}

// See-saw bots have no stuck watch: a post or hub standing on a lane would hold every bot that
// runs into it for the rest of the round. Moving hazards may cross the lanes; nothing fixed may.
TEST_F(SeeSawCourse, NoFixedObstacleStandsInABotsWay) {
  ASSERT_THAT(errors, IsEmpty());
  ASSERT_NE(registry, nullptr);
  constexpr float kRadius = 0.5f;  // the bots' capsule
  constexpr float kHeight = 2;
  constexpr float kProbeStep = 0.25f;
  // The same four tags as in CourseJumps::IsWalkable. The two lists must agree, or one test would
  // see ground where the other sees a jump.
  auto isGround = [](const qv::Collider& collider) {
    return collider.CompareTag("Ground") || collider.CompareTag("CheckPoint") ||
           collider.CompareTag("StartingGround") || collider.CompareTag("Seesaw");
  };
  auto moves = [](const qv::GameObject& object) {
    if (object.GetComponentInParent<ObstacleRotateLoop>() || object.GetComponentInParent<ObjectMove2Point>() ||
        object.GetComponentInParent<RotatorPhysic>()) {
      return true;
    }
    // Only the hand of a HandPunch moves. The climb towards the root accepts the hand and whatever
    // hangs below it, while the rest of the obstacle, such as a post, counts as fixed.
    const HandPunch* hand = object.GetComponentInParent<HandPunch>();
    for (const qv::Transform* t = &object.transform(); hand && t; t = t->parent()) {
      if (t == hand->handTransform.Get()) return true;
    }
    return false;
  };
  qv::PhysicsSystem& physics = qv::PhysicsSystem::Of(world);
  std::vector<Destination>& course = registry->Destinations;
  auto positionOf = [](const Destination& destination) {
    return destination.GetMeshRenderer()->transform().position();
  };
  std::vector<std::string> blocked;
  for (int k = 0; k + 1 < static_cast<int>(course.size()); ++k) {
    const qv::Vec3 from = positionOf(course[k]);
    int index = k;
    const qv::Vec3 to = positionOf(course[DestinationChoice::ChooseAhead(index, from, course)]);
    qv::Vec3 along = to - from;
    // With the height removed, the probes stay level with the starting destination, so ground is
    // found only within 3 units above or below that height.
    along.y = 0;
    const float length = qv::Magnitude(along);
    for (float travelled = 0; travelled < length; travelled += kProbeStep) {
      // `along` keeps its full length here, so the division turns the distance travelled into a
      // fraction of the way. Two destinations at the same spot give a length of 0, and the loop
      // ends before it could divide by it.
      const qv::Vec3 point = from + along * (travelled / length);
      std::optional<float> top;
      for (const qv::RaycastHit& hit : physics.physics().RaycastAll(point + qv::axis::up * 3.f, -qv::axis::up, 6)) {
        const qv::Collider* collider = physics.ColliderOf(hit.body);
        // The highest top wins where ground pieces overlap, because that is the one a bot would
        // stand on.
        if (collider && isGround(*collider) && (!top || hit.point.y > *top)) top = hit.point.y;
      }
      if (!top) continue;  // a jump: the bot is in the air
      // The middle of the capsule's lower ball. With the upper one 2 - 2 * 0.5 = 1 unit higher,
      // the capsule spans 0.05 to 2.05 above the ground, and the small lift keeps it off the
      // floor.
      const qv::Vec3 feet(point.x, *top + kRadius + 0.05f, point.z);
      for (qv::BodyId body : physics.physics().OverlapCapsule(feet, feet + qv::axis::up * (kHeight - 2 * kRadius), kRadius)) {
        const qv::Collider* collider = physics.ColliderOf(body);
        if (!collider || isGround(*collider) || moves(collider->gameObject())) continue;
        const std::string where = collider->gameObject().name() + " on the way from z " + std::to_string(from.z);
        // Probes 0.25 apart meet the same obstacle several times, so it is listed once for each
        // way.
        if (std::find(blocked.begin(), blocked.end(), where) == blocked.end()) blocked.push_back(where);
      }
    }
  }
  EXPECT_THAT(blocked, IsEmpty());
}

// A bot that falls respawns on the last checkpoint's pad and heads for a destination of that pad.
TEST_F(SeeSawCourse, EveryCheckpointGivesARespawnedBotADestinationOnItsPad) {
  ASSERT_THAT(errors, IsEmpty());
  ASSERT_NE(registry, nullptr);
  int checkpoints = 0;
  for (qv::GameObject* checkpoint : world.FindGameObjectsWithTag("CheckPoint")) {
    // The tag is also on ground pieces, which have a collider. Only the objects without one are
    // checked and counted here.
    if (checkpoint->GetComponent<qv::Collider>()) continue;
    ++checkpoints;
    const int index = registry->GetCheckPointIndex(checkpoint->transform().position());
    // An assertion, because the index is used on the list next. It also rejects 0, which would
    // send the bot back to the first destination.
    ASSERT_GT(index, 0) << checkpoint->name();
    EXPECT_EQ(registry->Destinations[index].GetMeshRenderer()->transform().parent(), &checkpoint->transform())
        << checkpoint->name();
  }
  // Without a minimum count, a course whose checkpoints were not found would pass with the loop
  // never run.
  EXPECT_GE(checkpoints, 3);
  EXPECT_FALSE(world.FindObjectsOfType<SeeSaw>().empty());
}

}  // namespace
}  // namespace quorvix::test
