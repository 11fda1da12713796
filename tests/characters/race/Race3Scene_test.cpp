#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "characters/CourseScene.h"
#include "characters/destination/DestinationChoice.h"
#include "characters/destination/DestinationManager.h"
#include "characters/obstacles/ObjectMove2Point.h"
#include "characters/race/RaceBots.h"
#include "characters/race/RaceSteering.h"
#include "core/Pooler.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/scene/MeshRenderer.h"

namespace quorvix::test {
namespace {

using ::testing::IsEmpty;

TEST(Race3Scene, ReadsCleanly) { EXPECT_THAT(CourseProblems("Race3"), IsEmpty()); }

class Race3Course : public CourseScene {
 protected:
  void SetUp() override {
    LoadCourse("Race3");
    for (ObjectMove2Point* shuttle : world.FindObjectsOfType<ObjectMove2Point>()) AddTravel(*shuttle);
  }


  static bool IsWalkable(const qv::Collider& collider) {
    return collider.CompareTag("Ground") || collider.CompareTag("CheckPoint") ||
           collider.CompareTag("StartingGround") || collider.CompareTag("GroundJump");
  }

  // A piece a bot can stand on, and the height of its top under the point asked about.
  struct GroundHit {
    const qv::Collider* piece = nullptr;
    float top = 0;
  };

  // The highest walkable top within [point.y - below, point.y + above]. A shuttle counts as ground
  // anywhere along its travel: a bot lands on it when it is there, and falls when it is not.
  std::optional<GroundHit> GroundUnder(qv::Vec3 point, float above, float below) {
    std::optional<GroundHit> best;
    auto consider = [&](const qv::Collider* piece, float top) {
      if (top > point.y + above || top < point.y - below) return;
      if (!best || top > best->top) best = GroundHit{piece, top};
    };
    qv::PhysicsSystem& physics = qv::PhysicsSystem::Of(world);
    const qv::Vec3 origin = point + qv::axis::up * above;
    for (const qv::RaycastHit& hit : physics.physics().RaycastAll(origin, -qv::axis::up, above + below)) {
      const qv::Collider* collider = physics.ColliderOf(hit.body);
      if (collider && !collider->isTrigger && IsWalkable(*collider) && !IsShuttle(*collider)) {
        consider(collider, hit.point.y);
      }
    }
    for (const Travel& travel : travels) {
      const qv::Vec3 min = travel.span.Min();
      const qv::Vec3 max = travel.span.Max();
      if (point.x >= min.x && point.x <= max.x && point.z >= min.z && point.z <= max.z) consider(travel.piece, max.y);
    }
    return best;
  }

  // The far z edge a bot measures its jump from: the piece's own box, or its box at any point of
  // its travel, which for the sideways shuttles of this course is the same in z.
  float FarEdge(const qv::Collider& piece) {
    for (const Travel& travel : travels) {
      if (travel.piece == &piece) return travel.span.Max().z;
    }
    return piece.bounds().Max().z;
  }

  static constexpr float kStep = 0.02f;     // the physics step, seconds
  static constexpr float kWaterDepth = 20;  // below the take-off, a jump has missed

 private:
  struct Travel {
    const qv::Collider* piece = nullptr;
    qv::Bounds span;  // the union of the piece's boxes at both ends of its travel
  };

  bool IsShuttle(const qv::Collider& collider) const {
    return std::any_of(travels.begin(), travels.end(), [&](const Travel& travel) { return travel.piece == &collider; });
  }

  void AddTravel(ObjectMove2Point& shuttle) {
    const qv::Collider* piece = shuttle.GetComponent<qv::Collider>();
    if (!piece || !IsWalkable(*piece)) return;
    qv::Transform& moving = shuttle.transform();
    const qv::Bounds here = piece->bounds();
    const qv::Vec3 offset = here.center - moving.position();
    auto at = [&](qv::Vec3 local) {
      const qv::Vec3 world = moving.parent() ? moving.parent()->TransformPoint(local) : local;
      return qv::Bounds(world + offset, here.Size());
    };
    qv::Bounds span = at(shuttle.startPos);
    span.Encapsulate(at(shuttle.endPos));
    travels.push_back({piece, span});
  }

  std::vector<Travel> travels;
};

TEST_F(Race3Course, IsARace3RoundWithRace3Bots) {
  ASSERT_THAT(errors, IsEmpty());
  const DestinationManager* registry = world.FindObjectOfType<DestinationManager>();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->currentMap, Map::Race3);
  EXPECT_NE(registry->GetComponent<Race3DestGetter>(), nullptr);

  const Pooler* spawner = world.FindObjectOfType<Pooler>();
  ASSERT_NE(spawner, nullptr);
  ASSERT_TRUE(spawner->DinoTemplate);
  EXPECT_NE(spawner->DinoTemplate->GetComponent<Race3AI>(), nullptr);
  EXPECT_NE(spawner->DinoTemplate->GetComponentInChildren<Race3AIController>(true), nullptr);
}

TEST_F(Race3Course, HoldsTheMarkersARaceNeeds) {
  ASSERT_THAT(errors, IsEmpty());
  qv::GameObject* start = world.FindWithTag("StartingGround");
  ASSERT_NE(start, nullptr);
  // The round-1 grid is 8 places across the starting ground's collider and 7 rows deep.
  const qv::Bounds ground = start->GetComponent<qv::Collider>()->bounds();
  EXPECT_GE(ground.Size().x / 7, 1.3f);
  EXPECT_GE(ground.Size().z / 6, 1.3f);

  std::vector<qv::GameObject*> destinations = DestinationsInRows();
  ASSERT_GE(destinations.size(), 20u);
  EXPECT_GT(FarthestZ(destinations), 400);
  EXPECT_LT(FarthestZ(destinations), 600);
  EXPECT_TRUE(HasHigherRoute(destinations));

  // Each checkpoint carries a pad wide and deep enough for the respawn, which keeps 2 units off its edges.
  int checkpoints = 0;
  for (qv::GameObject* checkpoint : Tagged("CheckPoint")) {
    if (checkpoint->GetComponent<qv::Collider>()) continue;
    ++checkpoints;
    qv::Transform* pad = checkpoint->transform().Find("Pad");
    ASSERT_NE(pad, nullptr) << checkpoint->name();
    EXPECT_TRUE(pad->gameObject().CompareTag("CheckPoint"));
    const qv::Vec3 size = pad->gameObject().GetComponent<qv::Collider>()->bounds().Size();
    EXPECT_GE(std::min(size.x, size.z), 8) << checkpoint->name();
  }
  EXPECT_GE(checkpoints, 4);
  EXPECT_GE(Tagged("GroundJump").size(), 5u);
  EXPECT_FALSE(Tagged("Obstacle").empty());
  EXPECT_FALSE(Tagged("ObstacleBouncing").empty());
}

// The way from every destination to the one the race strategy picks next, as a bot runs it: it
// jumps as it touches a "GroundJump" piece, and otherwise a unit before the far edge of the piece it
// landed on (walking onto the next piece does not move that edge). A spring it lands on throws it
// again at once with the speed it came in with. Every jump, at full speed or slowed (7 units a
// second, a jostled approach), must come down on ground; a full one must leave room to run, and must
// not carry the bot past its destination, which it would turn back for.
TEST_F(Race3Course, EveryJumpOnTheWayToTheNextDestinationLandsShortOfItWithRoomToRun) {
  ASSERT_THAT(errors, IsEmpty());
  const DestinationManager* registry = world.FindObjectOfType<DestinationManager>();
  ASSERT_NE(registry, nullptr);
  const std::vector<Destination>& course = registry->Destinations;
  ASSERT_FALSE(course.empty());
  // The bot prefab's own tuning, as the spawner copies it.
  const Race3AIController& tuning =
      *world.FindObjectOfType<Pooler>()->DinoTemplate->GetComponentInChildren<Race3AIController>(true);
  const float finishZ = course.back().GetMeshRenderer()->transform().position().z;
  constexpr float kSlowSpeed = 7;
  constexpr float kRoomToRun = 3;
  constexpr float kProbeStep = 0.25f;
  constexpr int kMostJumps = 8;  // between two destinations
  const float arrived = std::sqrt(RaceSteering::kArrivedSqr);

  struct Flight {
    qv::Vec3 landing{0};
    const qv::Collider* piece = nullptr;
    float speed = 0;            // level speed on touching down
    bool passedTarget = false;  // came within reach of the destination on the way
  };
  auto fly = [&](qv::Vec3 start, qv::Vec3 along, float levelSpeed, qv::Vec3 target) -> std::optional<Flight> {
    qv::Vec3 velocity = along * (levelSpeed + tuning.motion.JumpScalableForwardSpeed) + qv::axis::up * tuning.motion.JumpUpSpeed;
    qv::Vec3 position = start;
    Flight flight;
    for (int step = 0; step < 500; ++step) {
      velocity += along * tuning.motion.AirAccelerationSpeed * kStep;
      velocity += tuning.motion.Gravity * kStep;
      velocity *= 1.f / (1.f + tuning.motion.Drag * kStep);
      const qv::Vec3 next = position + velocity * kStep;
      const qv::Vec3 toTarget = target - next;
      flight.passedTarget = flight.passedTarget || qv::Magnitude(qv::Vec3(toTarget.x, 0, toTarget.z)) < arrived;
      if (velocity.y < 0) {
        if (std::optional<GroundHit> ground = GroundUnder(next, position.y - next.y + 0.05f, 0.05f)) {
          flight.landing = qv::Vec3(next.x, ground->top, next.z);
          flight.piece = ground->piece;
          flight.speed = qv::Magnitude(qv::Vec3(velocity.x, 0, velocity.z));
          return flight;
        }
      }
      if (next.y < start.y - kWaterDepth) return std::nullopt;
      position = next;
    }
    return std::nullopt;
  };
  // One physics step on stable ground turns the speed towards the run speed before a spring throws.
  const float groundBlend = 1 - std::exp(-tuning.motion.StableMovementSharpness * kStep);

  for (int k = 0; k + 1 < static_cast<int>(course.size()); ++k) {
    const qv::Vec3 from = course[k].GetMeshRenderer()->transform().position();
    int index = k;
    const qv::Vec3 to = course[DestinationChoice::ChooseAhead(index, from, course)].GetMeshRenderer()->transform().position();
    const std::string name = course[k].GetMeshRenderer()->gameObject().name() + " at z " + std::to_string(from.z);
    qv::Vec3 along = to - from;
    along.y = 0;
    ASSERT_GT(along.z, 0) << name << ": the next destination lies behind it";
    along = qv::Normalized(along);

    for (const float runSpeed : {tuning.motion.MaxStableMoveSpeed, kSlowSpeed}) {
      const bool full = runSpeed == tuning.motion.MaxStableMoveSpeed;
      std::optional<GroundHit> landed = GroundUnder(from, 1, 3);
      ASSERT_TRUE(landed) << name << " stands over no ground";
      qv::Vec3 position(from.x, landed->top, from.z);
      float edge = FarEdge(*landed->piece);
      for (int jumps = 0; jumps < kMostJumps; ++jumps) {
        // Run until the bot reaches its destination or takes off.
        std::optional<qv::Vec3> takeOff;
        if (landed->piece->CompareTag("GroundJump")) takeOff = position;
        for (qv::Vec3 point = position; !takeOff; point += along * kProbeStep) {
          const qv::Vec3 toTarget = to - point;
          if (qv::Magnitude(qv::Vec3(toTarget.x, 0, toTarget.z)) < arrived || point.z > finishZ) break;
          std::optional<GroundHit> ground = GroundUnder(point, 0.6f, 0.6f);
          ASSERT_TRUE(ground) << name << ": the way leaves the side of the ground at z " << point.z;
          point.y = ground->top;
          if (ground->piece->CompareTag("GroundJump") || point.z > edge - RaceJumpRules::kEdgeDistance) takeOff = point;
        }
        if (!takeOff) break;

        std::optional<Flight> flight = fly(*takeOff, along, runSpeed, to);
        ASSERT_TRUE(flight) << name << ": a " << (full ? "full" : "slowed") << " jump from z " << takeOff->z
                            << " lands in the water";
        // A spring throws again at once, with the speed the bot came in with.
        while (flight->piece->CompareTag("GroundJump") && !flight->passedTarget) {
          const float speed = flight->speed + (tuning.motion.MaxStableMoveSpeed - flight->speed) * groundBlend;
          const qv::Vec3 spring = flight->landing;
          flight = fly(spring, along, speed, to);
          ASSERT_TRUE(flight) << name << ": the throw of the spring at z " << spring.z << " lands in the water";
        }
        if (full) {
          EXPECT_TRUE(GroundUnder(flight->landing + along * kRoomToRun, 0.6f, 0.6f))
              << name << ": a full jump from z " << takeOff->z << " lands at z " << flight->landing.z
              << " with no room to run";
        }
        if (flight->passedTarget) break;
        const qv::Vec3 ahead = to - flight->landing;
        ASSERT_GT(ahead.z, 0) << name << ": a " << (full ? "full" : "slowed") << " jump from z " << takeOff->z
                              << " carries the bot past its destination to z " << flight->landing.z;
        position = flight->landing;
        landed = GroundHit{flight->piece, flight->landing.y};
        edge = FarEdge(*flight->piece);
      }
    }
  }
}

}  // namespace
}  // namespace quorvix::test
