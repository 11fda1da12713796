/*
 * Gives motor tests a physics world to stand on and a scripted controller that drives a character
 * and records what the motor asks of it. The scene owns the world and adds boxes and motors to it;
 * Run advances only the world, and that in turn moves the motors and calls their controllers. A
 * test sets the controller's public fields between runs and reads the recorded lists or the motor
 * afterwards.
 */
#pragma once
// A world with a floor and a walking character driven like the game's controllers: full speed along
// the move direction on stable ground, gravity and air control in the air, jumps on request.
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/CharacterMotor.h"
#include "platform/physics/MotorController.h"
#include "platform/physics/PhysicsWorld.h"

namespace qv::test {

inline constexpr float kStep = 0.02f;

class WalkController : public MotorController {
 public:
  // Hands the motor its own address, so the controller must stay where it was built for as long as
  // the motor is stepped; a copy would not be the registered one.
  explicit WalkController(CharacterMotor& motor) : motor_(motor) { motor.SetController(this); }

  Vec3 move{0};
  float speed = 5.f;
  Vec3 gravity{0, -30, 0};
  bool jumpRequested = false;
  float jumpSpeed = 10.f;
  // Emptied at the start of a character update, so after Run(5) it holds the fifth step only.
  std::vector<std::string> calls;  // callback names of the current step
  std::vector<BodyId> ignored;
  std::vector<BodyId> overlaps;  // OnDiscreteCollisionDetected, current step
  std::vector<BodyId> movementHits;

  void BeforeCharacterUpdate(float) override {
    calls.clear();
    overlaps.clear();
    movementHits.clear();
    calls.push_back("BeforeCharacterUpdate");
  }
  void UpdateRotation(Quat&, float) override { calls.push_back("UpdateRotation"); }
  void UpdateVelocity(Vec3& velocity, float deltaTime) override {
    calls.push_back("UpdateVelocity");
    const GroundingReport& ground = motor_.GroundingStatus();
    // On stable ground the velocity is replaced, not added to, so a zero move stops the character
    // at once. In the air it only gains gravity: -30 * 0.02 = -0.6 per step.
    if (ground.isStableOnGround) {
      velocity =
          SqrMagnitude(move) > 0 ? motor_.GetDirectionTangentToSurface(move, ground.groundNormal) * speed : Vec3(0);
      if (jumpRequested) {
        // Without leaving the ground on purpose, the motor could hold on to it and swallow the
        // upward speed.
        motor_.ForceUnground(0.1f);
        velocity += motor_.CharacterUp() * jumpSpeed;
        // One request gives one jump; a request made in the air stays set until the next stable
        // ground.
        jumpRequested = false;
      }
    } else {
      velocity += gravity * deltaTime;
    }
  }
  void PostGroundingUpdate(float) override { calls.push_back("PostGroundingUpdate"); }
  void AfterCharacterUpdate(float) override { calls.push_back("AfterCharacterUpdate"); }
  bool IsColliderValidForCollisions(BodyId collider) override {
    for (BodyId body : ignored) {
      if (body == collider) return false;
    }
    return true;
  }
  void OnGroundHit(BodyId, Vec3, Vec3, const HitStabilityReport&) override { calls.push_back("OnGroundHit"); }
  void OnMovementHit(BodyId collider, Vec3, Vec3, HitStabilityReport&) override {
    calls.push_back("OnMovementHit");
    movementHits.push_back(collider);
  }
  void ProcessHitStabilityReport(BodyId, Vec3, Vec3, Vec3, Quat, HitStabilityReport&) override {
    calls.push_back("ProcessHitStabilityReport");
  }
  void OnDiscreteCollisionDetected(BodyId collider) override {
    calls.push_back("OnDiscreteCollisionDetected");
    overlaps.push_back(collider);
  }

 private:
  CharacterMotor& motor_;
};

struct MotorScene {
  PhysicsWorld world;
  BodyId floor;

  explicit MotorScene(Vec3 floorHalfExtents = Vec3(20, 0.5f, 20)) {
    // The centre is fixed at y -0.5, so the top lies at y 0 only while the half height is 0.5.
    floor = AddBox(Vec3(0, -0.5f, 0), floorHalfExtents);
  }

  BodyId AddBox(Vec3 center, Vec3 halfExtents, Vec3 eulerDegrees = Vec3(0), int layer = 0, bool trigger = false) {
    BodyDesc desc;
    desc.shape = ColliderShape::Box(halfExtents);
    desc.position = center;
    desc.rotation = Euler(eulerDegrees);
    desc.layer = layer;
    desc.isTrigger = trigger;
    return world.CreateBody(desc);
  }

  // A character of radius 0.5 and height 2 with its feet at position.
  std::unique_ptr<CharacterMotor> AddCharacter(Vec3 position, MotorSettings settings = {}) {
    return std::make_unique<CharacterMotor>(world, settings, position);
  }

  void Run(int steps) {
    for (int i = 0; i < steps; ++i) world.Step(kStep);
  }

  // Depth of the deepest overlap of the character's capsule with the given bodies.
  float Penetration(const CharacterMotor& motor, const std::vector<BodyId>& bodies) const {
    const MotorSettings& s = motor.settings();
    Vec3 up = motor.CharacterUp();
    Vec3 center = motor.TransientPosition() + up * s.capsuleYOffset;
    // Half the straight part of the capsule: height 2 and radius 0.5 give 1 - 0.5 = 0.5.
    float half = s.capsuleHeight * 0.5f - s.capsuleRadius;
    return world.PenetrationDepth(center - up * half, center + up * half, s.capsuleRadius, bodies);
  }
};

}  // namespace qv::test
