// Fifty character motors on the benchmark course (bench/data/motor_course.json, or the JSON file
// given as the first argument): median and best cost of one physics step, plus sanity figures showing that the
// characters really cross the course. Penetration into static geometry is measured outside the
// timed part.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <nlohmann/json.hpp>
#include <numbers>
#include <vector>

#include "platform/physics/CharacterMotor.h"
#include "platform/physics/MotorController.h"
#include "platform/physics/MoverController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlatformMover.h"

namespace {

using namespace qv;
using Json = nlohmann::json;

Vec3 ReadVec3(const Json& value) { return Vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>()); }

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

  void BeforeCharacterUpdate(float deltaTime) override {
    clock_ += deltaTime;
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
      velocity = motor_.GetDirectionTangentToSurface(velocity, ground.groundNormal) * speed;
      Vec3 target =
          Normalized(glm::cross(ground.groundNormal, glm::cross(move_, up))) * Magnitude(move_) * tuning_.maxSpeed;
      velocity = Lerp(velocity, target, 1.f - std::exp(-kStableSharpness * deltaTime));
    } else {
      Vec3 added = move_ * kAirAcceleration * deltaTime;
      if (ground.foundAnyGround) {
        Vec3 wall = Normalized(glm::cross(glm::cross(up, ground.groundNormal), up));
        added = ProjectOnPlane(added, wall);
      }
      velocity += added + tuning_.gravity * deltaTime;
      velocity *= 1.f / (1.f + kDrag * deltaTime);
    }
    if (jumpRequested_ && ground.isStableOnGround) {
      motor_.ForceUnground(0.1f);
      velocity += up * tuning_.jumpSpeed - Project(velocity, up);
    }
    jumpRequested_ = false;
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
    float phase = 0.5f - 0.5f * std::cos(2.f * std::numbers::pi_v<float> * clock_ / period_);
    goalPosition = Lerp(from_, to_, phase);
  }

 private:
  Vec3 from_;
  Vec3 to_;
  float period_;
  float clock_ = 0;
};

BodyId AddBox(PhysicsWorld& world, const Json& item) {
  BodyDesc desc;
  desc.shape = ColliderShape::Box(ReadVec3(item["half"]));
  desc.position = ReadVec3(item["center"]);
  if (item.contains("euler")) desc.rotation = Euler(ReadVec3(item["euler"]));
  return world.CreateBody(desc);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [motor_course.json]\n", argv[0]);
    return 2;
  }
  const std::string coursePath = argc == 2 ? argv[1] : QV_SOURCE_DIR "/bench/data/motor_course.json";
  std::ifstream file(coursePath);
  if (!file) {
    std::fprintf(stderr, "cannot open %s\n", coursePath.c_str());
    return 2;
  }
  Json course = Json::parse(file, nullptr, false);
  if (course.is_discarded()) {
    std::fprintf(stderr, "%s is not valid JSON\n", coursePath.c_str());
    return 2;
  }

  PhysicsWorld world;
  std::vector<BodyId> statics;
  for (const Json& item : course["statics"]) statics.push_back(AddBox(world, item));
  std::sort(statics.begin(), statics.end());

  std::vector<std::unique_ptr<PlatformMover>> movers;
  std::vector<std::unique_ptr<MoverController>> moverControllers;
  for (const Json& item : course["movers"]) {
    auto mover = std::make_unique<PlatformMover>(world, AddBox(world, item));
    if (item["type"] == "rotator") {
      moverControllers.push_back(std::make_unique<Rotator>(ReadVec3(item["axis"]), item["degPerSec"].get<float>()));
    } else {
      moverControllers.push_back(
          std::make_unique<Shuttle>(ReadVec3(item["center"]), ReadVec3(item["to"]), item["period"].get<float>()));
    }
    mover->SetController(moverControllers.back().get());
    movers.push_back(std::move(mover));
  }

  Tuning tuning{course["maxSpeed"].get<float>(), course["jumpSpeed"].get<float>(), ReadVec3(course["gravity"])};
  MotorSettings settings;
  settings.capsuleRadius = course["capsule"]["radius"].get<float>();
  settings.capsuleHeight = course["capsule"]["height"].get<float>();
  settings.capsuleYOffset = settings.capsuleHeight * 0.5f;
  float respawnBelowY = course["respawnBelowY"].get<float>();
  std::vector<std::unique_ptr<CharacterMotor>> motors;
  std::vector<std::unique_ptr<CourseRunner>> runners;
  for (const Json& item : course["characters"]) {
    Vec3 start = ReadVec3(item["start"]);
    motors.push_back(std::make_unique<CharacterMotor>(world, settings, start));
    runners.push_back(std::make_unique<CourseRunner>(*motors.back(), tuning, start, ReadVec3(item["move"]),
                                                     item["jumpEvery"].get<float>(), respawnBelowY));
  }

  float deltaTime = course["dt"].get<float>();
  int steps = course["steps"].get<int>();
  std::vector<double> stepMs;
  stepMs.reserve(steps);
  long groundedSteps = 0;
  float maxPenetration = 0;
  float half = settings.capsuleHeight * 0.5f - settings.capsuleRadius;
  for (int step = 0; step < steps; ++step) {
    auto begin = std::chrono::steady_clock::now();
    world.Step(deltaTime);
    auto end = std::chrono::steady_clock::now();
    stepMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());

    for (const auto& motor : motors) {
      if (motor->GroundingStatus().isStableOnGround) ++groundedSteps;
      Vec3 up = motor->CharacterUp();
      Vec3 center = motor->TransientPosition() + up * settings.capsuleYOffset;
      std::vector<BodyId> touching =
          world.OverlapCapsule(center - up * half, center + up * half, settings.capsuleRadius);
      std::erase_if(touching, [&](BodyId id) { return !std::binary_search(statics.begin(), statics.end(), id); });
      if (!touching.empty()) {
        maxPenetration = std::max(maxPenetration, world.PenetrationDepth(center - up * half, center + up * half,
                                                                         settings.capsuleRadius, touching));
      }
    }
  }

  std::vector<double> sorted = stepMs;
  std::sort(sorted.begin(), sorted.end());
  double median =
      sorted.size() % 2 ? sorted[sorted.size() / 2] : 0.5 * (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]);
  double minimum = sorted.front();
  double perCharacterUs = median * 1000.0 / static_cast<double>(motors.size());
  int beyond = 0, respawns = 0;
  for (const auto& motor : motors) beyond += motor->TransientPosition().z > 100.f;
  for (const auto& runner : runners) respawns += runner->respawns;

  std::printf("course: %s, %zu characters, %d steps of %.3f s, %zu statics, %zu movers\n",
              course.value("name", "?").c_str(), motors.size(), steps, deltaTime, statics.size(), movers.size());
  std::printf("physics step: median %.4f ms, min %.4f ms, %.2f us per character\n", median, minimum, perCharacterUs);
  std::printf(
      "sanity: %d beyond z = 100, %d respawns, %ld grounded character-steps, deepest static penetration %.4f m\n",
      beyond, respawns, groundedSteps, maxPenetration);
  std::printf(
      "motor_course step_ms_median=%.4f step_ms_min=%.4f per_character_us=%.3f beyond_z100=%d respawns=%d "
      "grounded_steps=%ld max_static_penetration_m=%.4f\n",
      median, minimum, perCharacterUs, beyond, respawns, groundedSteps, maxPenetration);
  return 0;
}
