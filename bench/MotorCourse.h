/*
 * A JSON course becomes a live physics world that advances one fixed step at a time and is
 * measured between steps. MotorCourse builds the static boxes first, then each moving box with a
 * Rotator or Shuttle, then a motor and CourseRunner per character. Step makes one world.Step call,
 * and the motion rules sit in the controllers' overrides. The counters and
 * DeepestStaticPenetration only read the state the last step left. The runners refer to the
 * course's own tuning, so a MotorCourse must stay where it was built.
 */
#pragma once
// The motor benchmark course (bench/data/motor_course.json) as a world: its boxes, its movers and
// fifty characters each running one way with the bots' motion rules. The benchmark times it and
// the motor's tests hold its crossings, so a faster motor cannot quietly run a different course.
#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <vector>

#include "platform/physics/CharacterMotor.h"
#include "platform/physics/MotorController.h"
#include "platform/physics/MoverController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlatformMover.h"

namespace qv::course {

using Json = nlohmann::json;

// Needs an array of at least three numbers: operator[] on a const Json does not check that the
// element exists.
inline Vec3 ReadVec3(const Json& value) { return Vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>()); }

struct Tuning {
  float maxSpeed;
  float jumpSpeed;
  Vec3 gravity;
};

// The bots' motion rules: sharp speed changes on the ground, air control, gravity and drag in the
// air, a jump every jumpEvery seconds when grounded.
class CourseRunner : public MotorController {
 public:
  CourseRunner(CharacterMotor& motor, const Tuning& tuning, Vec3 start, Vec3 move, float jumpEvery, float respawnBelowY)
      : motor_(motor),
        tuning_(tuning),
        start_(start),
        move_(move),
        jumpEvery_(jumpEvery),
        respawnBelowY_(respawnBelowY) {
    motor.SetController(this);
  }

  int respawns = 0;

  // Decides what this step does, and UpdateVelocity then acts on the two flags, so this must run
  // first.
  void BeforeCharacterUpdate(float deltaTime) override {
    clock_ += deltaTime;
    // nextJump_ starts at 0, so the first update already asks for a jump. Adding jumpEvery_ to the
    // schedule, not to the clock, stops step rounding from piling up: with 2 s the requests fall
    // due at 0, 2, 4.
    if (clock_ >= nextJump_) {
      jumpRequested_ = true;
      nextJump_ += jumpEvery_;
    }
    if (motor_.InitialSimulationPosition().y < respawnBelowY_) {
      motor_.SetPosition(start_);
      respawned_ = true;
      ++respawns;
    }
  }

  void UpdateVelocity(Vec3& velocity, float deltaTime) override {
    const GroundingReport& ground = motor_.GroundingStatus();
    Vec3 up = motor_.CharacterUp();
    if (ground.isStableOnGround) {
      float speed = Magnitude(velocity);
      // Turns the velocity along the slope without losing speed.
      velocity = motor_.GetDirectionTangentToSurface(velocity, ground.groundNormal) * speed;
      // The double cross product tilts move_ into the ground plane: on flat ground with up +y, a
      // move of +z stays +z. Normalizing drops its length, so Magnitude(move_) is put back, and a
      // move of length 0.5 aims for half of maxSpeed.
      Vec3 target =
          Normalized(glm::cross(ground.groundNormal, glm::cross(move_, up))) * Magnitude(move_) * tuning_.maxSpeed;
      // The exponential makes the approach independent of step length: a step of 1/60 s closes 1 -
      // e^-0.25, about 22 %, of the gap, and two half steps close the same share.
      velocity = Lerp(velocity, target, 1.f - std::exp(-kStableSharpness * deltaTime));
    } else {
      Vec3 added = move_ * kAirAcceleration * deltaTime;
      if (ground.foundAnyGround) {
        // wall is the horizontal part of the ground normal. Removing the push along it keeps a
        // character from driving itself up ground too steep to stand on.
        Vec3 wall = Normalized(glm::cross(glm::cross(up, ground.groundNormal), up));
        added = ProjectOnPlane(added, wall);
      }
      velocity += added + tuning_.gravity * deltaTime;
      // maxSpeed does not apply in the air; drag alone bounds the push, which for a move of length
      // 1 levels off at 15 / 0.1 = 150.
      velocity *= 1.f / (1.f + kDrag * deltaTime);
    }
    if (jumpRequested_ && ground.isStableOnGround) {
      motor_.ForceUnground(0.1f);
      // Replaces the upward part of the velocity instead of adding to it, so a jump leaves at
      // jumpSpeed whether the ground was rising or falling.
      velocity += up * tuning_.jumpSpeed - Project(velocity, up);
    }
    // Cleared even when no jump happened: a request that comes due in the air is lost, not saved
    // for landing.
    jumpRequested_ = false;
    // Comes last so that a respawned character starts at rest, whatever was added above.
    if (respawned_) {
      velocity = Vec3(0);
      respawned_ = false;
    }
  }

 private:
  static constexpr float kStableSharpness = 15.f;
  static constexpr float kAirAcceleration = 15.f;
  static constexpr float kDrag = 0.1f;

  CharacterMotor& motor_;
  const Tuning& tuning_;
  Vec3 start_;
  Vec3 move_;
  float jumpEvery_;
  float respawnBelowY_;
  float clock_ = 0;
  float nextJump_ = 0;
  bool jumpRequested_ = false;
  bool respawned_ = false;
};

class Rotator : public MoverController {
 public:
  Rotator(Vec3 axisDirection, float degreesPerSecond) : axis_(Normalized(axisDirection)), speed_(degreesPerSecond) {}
  void UpdateMovement(Vec3&, Quat& goalRotation, float deltaTime) override {
    // Multiplying from the left turns about the world's axis, not the box's own. At 90 degrees per
    // second a step of 1/60 s adds 1.5 degrees.
    goalRotation = AngleAxis(speed_ * deltaTime, axis_) * goalRotation;
  }

 private:
  Vec3 axis_;
  float speed_;
};

class Shuttle : public MoverController {
 public:
  Shuttle(Vec3 from, Vec3 to, float period) : from_(from), to_(to), period_(period) {}
  void UpdateMovement(Vec3& goalPosition, Quat&, float deltaTime) override {
    clock_ += deltaTime;
    // Eases from 0 to 1 and back once per period, which must not be zero: with 4 s the box is
    // halfway at 1 s, at to_ at 2 s and home at 4 s.
    float phase = 0.5f - 0.5f * std::cos(2.f * std::numbers::pi_v<float> * clock_ / period_);
    goalPosition = Lerp(from_, to_, phase);
  }

 private:
  Vec3 from_;
  Vec3 to_;
  float period_;
  float clock_ = 0;
};

inline BodyId AddBox(PhysicsWorld& world, const Json& item) {
  BodyDesc desc;
  desc.shape = ColliderShape::Box(ReadVec3(item["half"]));
  desc.position = ReadVec3(item["center"]);
  if (item.contains("euler")) desc.rotation = Euler(ReadVec3(item["euler"]));
  return world.CreateBody(desc);
}

struct MotorCourse {
  explicit MotorCourse(const Json& course)
      : tuning{course["maxSpeed"].get<float>(), course["jumpSpeed"].get<float>(), ReadVec3(course["gravity"])},
        deltaTime(course["dt"].get<float>()),
        steps(course["steps"].get<int>()) {
    for (const Json& item : course["statics"]) statics.push_back(AddBox(world, item));
    // DeepestStaticPenetration looks ids up by binary search, which needs them sorted.
    std::sort(statics.begin(), statics.end());
    for (const Json& item : course["movers"]) {
      auto mover = std::make_unique<PlatformMover>(world, AddBox(world, item));
      // Any type other than "rotator" is built as a Shuttle and so must carry "to" and "period".
      if (item["type"] == "rotator") {
        moverControllers.push_back(std::make_unique<Rotator>(ReadVec3(item["axis"]), item["degPerSec"].get<float>()));
      } else {
        moverControllers.push_back(
            std::make_unique<Shuttle>(ReadVec3(item["center"]), ReadVec3(item["to"]), item["period"].get<float>()));
      }
      // The mover gets a plain pointer; moverControllers owns the object, which stays put on the
      // heap as the vector grows.
      mover->SetController(moverControllers.back().get());
      movers.push_back(std::move(mover));
    }
    settings.capsuleRadius = course["capsule"]["radius"].get<float>();
    settings.capsuleHeight = course["capsule"]["height"].get<float>();
    settings.capsuleYOffset = settings.capsuleHeight * 0.5f;
    const float respawnBelowY = course["respawnBelowY"].get<float>();
    for (const Json& item : course["characters"]) {
      Vec3 start = ReadVec3(item["start"]);
      motors.push_back(std::make_unique<CharacterMotor>(world, settings, start));
      runners.push_back(std::make_unique<CourseRunner>(*motors.back(), tuning, start, ReadVec3(item["move"]),
                                                       item["jumpEvery"].get<float>(), respawnBelowY));
    }
  }

  void Step() { world.Step(deltaTime); }

  int Grounded() const {
    return static_cast<int>(std::count_if(motors.begin(), motors.end(), [](const auto& motor) {
      return motor->GroundingStatus().isStableOnGround;
    }));
  }
  // Deepest overlap of any character with the static boxes, now.
  float DeepestStaticPenetration() const {
    float deepest = 0;
    // Distance from the capsule's centre to the centre of each end sphere: height 2 and radius 0.5
    // give 0.5.
    const float half = settings.capsuleHeight * 0.5f - settings.capsuleRadius;
    for (const auto& motor : motors) {
      const Vec3 up = motor->CharacterUp();
      const Vec3 center = motor->TransientPosition() + up * settings.capsuleYOffset;
      std::vector<BodyId> touching =
          world.OverlapCapsule(center - up * half, center + up * half, settings.capsuleRadius);
      // Movers and other bodies may overlap too; only the static boxes count here.
      std::erase_if(touching, [&](BodyId id) { return !std::binary_search(statics.begin(), statics.end(), id); });
      if (!touching.empty()) {
        deepest = std::max(deepest, world.PenetrationDepth(center - up * half, center + up * half,
                                                           settings.capsuleRadius, touching));
      }
    }
    return deepest;
  }
  int Beyond(float z) const {
    return static_cast<int>(std::count_if(motors.begin(), motors.end(),
                                          [z](const auto& motor) { return motor->TransientPosition().z > z; }));
  }
  int Respawns() const {
    int respawns = 0;
    for (const auto& runner : runners) respawns += runner->respawns;
    return respawns;
  }

  // Declared first so that it is destroyed last, after the movers and motors built on it.
  PhysicsWorld world;
  Tuning tuning;
  MotorSettings settings;
  float deltaTime;
  int steps;
  std::vector<BodyId> statics;
  std::vector<std::unique_ptr<MoverController>> moverControllers;
  std::vector<std::unique_ptr<PlatformMover>> movers;
  std::vector<std::unique_ptr<CharacterMotor>> motors;
  std::vector<std::unique_ptr<CourseRunner>> runners;
};

}  // namespace qv::course
