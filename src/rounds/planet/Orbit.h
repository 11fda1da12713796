#pragma once
// The planet: a moving platform turning about OrbitAxis, whose controller this is. Every physics
// step, before the characters move, it pulls each character towards its centre (the player first,
// then every bot on it) and stands them upright on it; once the meteors fall it shrinks, down to
// kSmallestScale.
#include <vector>

#include "characters/CharacterController.h"
#include "core/Pooler.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/physics/MoverController.h"
#include "platform/physics/PhysicsMover.h"
#include "rounds/planet/PlanetAIController.h"

namespace quorvix {

class PlanetManager;

class Orbit : public qv::Component, public qv::MoverController {
 public:
  static constexpr float kSmallestScale = 15;
  static constexpr float kShrinkPerSecond = 1.f / 3;  // of the scale, on each axis

  qv::Ref<PlanetManager> planetManager;
  qv::Ref<qv::PhysicsMover> PlanetMover;
  float GravityStrength = 10;      // units per second squared
  qv::Vec3 OrbitAxis{0, 0, 1};
  float OrbitSpeed = 10;           // degrees per second
  qv::Ref<CharacterController> playerController;
  qv::Ref<Pooler> pooler;
  std::vector<qv::Ref<PlanetAIController>> characterControllersOnPlanet;
  qv::Quat lastRotation{1, 0, 0, 0};

  void UpdateMovement(qv::Vec3& goalPosition, qv::Quat& goalRotation, float deltaTime) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  qv::Routine ListBotsOnceSpawned();
  void Pull(qv::MotorDriver* motor, MotionSettings& motion, qv::Vec3 centre) const;
};

}  // namespace quorvix
