#pragma once
// Walks a loaded course the way its bots go: from every destination toward the one the pick ahead
// chooses next, jumping a unit before the far edge of the ground piece underfoot, and reports each
// way that leaves the side of its piece or each jump that misses. A jump must land whether the bot
// comes in at full speed or slanted and slowed, and a full jump must leave a few units of ground to
// run on: in the air a bot keeps speeding up, so one that has to jump again at once carries that
// speed into a longer jump, and the next longer still, until one overshoots.
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "characters/BaseAIController.h"
#include "characters/destination/Destination.h"
#include "characters/destination/DestinationChoice.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace quorvix::test {

class CourseJumps {
 public:
  static constexpr float kStep = 0.02f;         // the physics step, seconds
  static constexpr float kEdgeDistance = 1;     // units before the far edge where bots jump
  static constexpr float kSlowSpeed = 7;        // units a second along the way: a slanted or jostled approach
  static constexpr float kRoomToRun = 3;        // units of ground past a full jump's landing
  static constexpr float kWaterDepth = 20;      // below the take-off, a jump has missed
  static constexpr float kProbeStep = 0.25f;

  // The forward add on the jump that a bot prefab sets on its controller; 0 (and a failure) when
  // the prefab sets none.
  static float PrefabJumpForwardSpeed(const std::string& prefabFile, const std::string& controllerType) {
    std::ifstream file(prefabFile);
    const nlohmann::json prefab = nlohmann::json::parse(file);
    for (const nlohmann::json& child : prefab.at("children")) {
      for (const nlohmann::json& component : child.value("components", nlohmann::json::array())) {
        if (component.at("type") == controllerType) return component.at("JumpScalableForwardSpeed").get<float>();
      }
    }
    ADD_FAILURE() << prefabFile << " sets no JumpScalableForwardSpeed on its " << controllerType;
    return 0;
  }

  // `tuning` gives the motion rules; the prefab's forward add replaces the controller's.
  CourseJumps(qv::World& world, const BaseAIController& tuning, float jumpForwardSpeed)
      : world_(world), tuning_(tuning), jumpForwardSpeed_(jumpForwardSpeed) {}

  std::vector<std::string> Problems(const std::vector<Destination>& course) {
    std::vector<std::string> problems;
    if (course.empty()) return {"the course has no destinations"};
    const float finishZ = PositionOf(course.back()).z;
    for (int k = 0; k + 1 < static_cast<int>(course.size()); ++k) {
      const qv::Vec3 from = PositionOf(course[k]);
      int index = k;
      const qv::Vec3 to = PositionOf(course[DestinationChoice::ChooseAhead(index, from, course)]);
      const std::string name = course[k].GetMeshRenderer()->gameObject().name() + " at z " + std::to_string(from.z);
      if (std::optional<std::string> problem = WayProblem(name, from, to, finishZ)) problems.push_back(*problem);
    }
    return problems;
  }

 private:
  struct GroundHit {
    qv::Collider* piece = nullptr;
    float top = 0;
  };

  static qv::Vec3 PositionOf(const Destination& destination) {
    return destination.GetMeshRenderer()->transform().position();
  }

  static bool IsWalkable(const qv::Collider& collider) {
    return collider.CompareTag("Ground") || collider.CompareTag("CheckPoint") ||
           collider.CompareTag("StartingGround") || collider.CompareTag("Seesaw");
  }

  // The walkable piece nearest below `above` units over the point, searched to `below` under it.
  std::optional<GroundHit> GroundUnder(qv::Vec3 point, float above, float below) {
    qv::PhysicsSystem& physics = qv::PhysicsSystem::Of(world_);
    std::optional<GroundHit> nearest;
    float nearestDistance = 0;
    for (const qv::RaycastHit& hit : physics.physics().RaycastAll(point + qv::axis::up * above, -qv::axis::up,
                                                                 above + below)) {
      qv::Collider* collider = physics.ColliderOf(hit.body);
      if (!collider || collider->isTrigger || !IsWalkable(*collider)) continue;
      if (!nearest || hit.distance < nearestDistance) {
        nearest = GroundHit{collider, hit.point.y};
        nearestDistance = hit.distance;
      }
    }
    return nearest;
  }

  std::optional<std::string> WayProblem(const std::string& name, qv::Vec3 from, qv::Vec3 to, float finishZ) {
    qv::Vec3 along = to - from;
    along.y = 0;
    if (along.z <= 0) return name + ": the next destination lies behind it";
    const float length = qv::Magnitude(along);
    along = along / length;

    std::optional<GroundHit> standing = GroundUnder(from, 1, 3);
    if (!standing) return name + " stands over no ground";
    for (float travelled = kProbeStep; travelled < length; travelled += kProbeStep) {
      const qv::Vec3 point = from + along * travelled;
      if (point.z > finishZ) return std::nullopt;
      if (std::optional<GroundHit> ground = GroundUnder(point, 4, 4)) {
        standing = ground;
        continue;
      }
      const float jumpZ = standing->piece->bounds().Max().z - kEdgeDistance;
      if (point.z < jumpZ) return name + ": the way leaves the side of " + standing->piece->gameObject().name();
      const qv::Vec3 jump = from + along * ((jumpZ - from.z) / along.z);
      std::optional<GroundHit> underJump = GroundUnder(jump, 4, 4);
      if (!underJump) return name + ": no ground where the bot jumps";
      return JumpProblem(name, qv::Vec3(jump.x, underJump->top, jump.z), along);
    }
    return std::nullopt;
  }

  std::optional<std::string> JumpProblem(const std::string& name, qv::Vec3 takeOff, qv::Vec3 along) {
    const std::string from = name + ": a jump from z " + std::to_string(takeOff.z);
    if (!Land(takeOff, along, kSlowSpeed)) return from + " at " + std::to_string(kSlowSpeed) + " falls short";
    std::optional<qv::Vec3> full = Land(takeOff, along, tuning_.motion.MaxStableMoveSpeed);
    if (!full) return from + " at full speed lands in the water";
    if (!GroundUnder(*full + along * kRoomToRun, 1, 1)) {
      return from + " at full speed lands at z " + std::to_string(full->z) + " with no room to run";
    }
    return std::nullopt;
  }

  // Flies the jump as the motion rules do; the landing point, or none when it ends in the water.
  std::optional<qv::Vec3> Land(qv::Vec3 start, qv::Vec3 along, float groundSpeed) {
    qv::Vec3 velocity = along * (groundSpeed + jumpForwardSpeed_) + qv::axis::up * tuning_.motion.JumpUpSpeed;
    qv::Vec3 position = start;
    while (position.y > start.y - kWaterDepth) {
      velocity += along * tuning_.motion.AirAccelerationSpeed * kStep;
      velocity += tuning_.motion.Gravity * kStep;
      velocity *= 1.f / (1.f + tuning_.motion.Drag * kStep);
      const qv::Vec3 next = position + velocity * kStep;
      // A top passed through in this step: fallen onto, or a rising ramp run into.
      const float above = std::max(position.y - next.y, 0.f) + 0.05f;
      if (std::optional<GroundHit> ground = GroundUnder(next, above, 0.05f)) return qv::Vec3(next.x, ground->top, next.z);
      position = next;
    }
    return std::nullopt;
  }

  qv::World& world_;
  const BaseAIController& tuning_;
  float jumpForwardSpeed_;
};

}  // namespace quorvix::test
