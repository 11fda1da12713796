#pragma once
// The player's character controller: the bots' motion rules, fed by ExamplePlayer, plus the
// player's own contact reactions (spinners knock the player over, bounce pads push, see-saw planks
// tilt under the player) and falls that respawn at the last checkpoint on race maps and eliminate
// elsewhere.
#include <vector>

#include "characters/CharacterMotion.h"
#include "characters/CharacterState.h"
#include "characters/MotorCallbacks.h"
#include "characters/OrientationMethod.h"
#include "characters/PlayerCharacterInputs.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/math/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MotorDriver.h"
#include "platform/render/scene/ParticlePlayer.h"

namespace quorvix {

class ExamplePlayer;
class SeeSaw;

class CharacterController : public qv::Component, public MotorCallbacks {
 public:
  static constexpr float kContactSeconds = 3;  // a spinner neither pushes nor knocks over again meanwhile

  qv::Ref<qv::MotorDriver> Motor;

  MotionSettings motion;
  quorvix::OrientationMethod OrientationMethod = quorvix::OrientationMethod::TowardsCamera;
  std::vector<qv::Ref<qv::Collider>> IgnoredColliders;
  qv::Ref<qv::Transform> MeshRoot;
  qv::Ref<qv::Transform> CameraFollowPoint;
  float simulatedCharacterMass = 0.015f;
  qv::Ref<qv::Animator> thisAnimator;  // chosen at scene start by the player's model type
  CharacterState CurrentCharacterState = CharacterState::Default;

  MotionState motionState;

  qv::Vec3 originPos{0};
  qv::Vec3 standingPosition{0};  // where the capsule last stood on stable ground
  qv::Bounds checkPoint;  // a zero box before any checkpoint
  bool isOnCheckPoint = false;
  int index = 0;  // roster index
  bool isBouncing = false;

  bool OnASeeSaww = false;
  qv::Ref<SeeSaw> currentStanding;  // the last plank stood on
  qv::Vec3 lastPoint{0};            // finish position of the course
  qv::Ref<qv::GameObject> curCell;  // the last hexagon cell touched
  float FallThreshHold = -60;
  qv::Ref<qv::ParticlePlayer> WaterSplash;
  bool contact = false;
  float nextContactTime = 0;
  qv::Ref<ExamplePlayer> player;
  bool fallDown = false;
  float nextFallTime = 0;
  bool dead = false;

  void SetInputs(const PlayerCharacterInputs& inputs);
  void AddVelocity(qv::Vec3 velocity);
  // Reports the player out of the round, once.
  void OnDead();

  void SetStartPosition(qv::Vec3 position) final;
  void SetStartRotation(qv::Quat rotation) final;
  void EnsureSetter() final;
  // Also marks the roster entry as the player's.
  void SetIndex(int rosterIndex) final;
  int GetIndex() const final { return index; }

  void BeforeCharacterUpdate(float deltaTime) final;
  void UpdateRotation(qv::Quat& rotation, float deltaTime) final;
  void UpdateVelocity(qv::Vec3& velocity, float deltaTime) final;
  void PostGroundingUpdate(float deltaTime) final;
  void AfterCharacterUpdate(float deltaTime) final;
  bool IsColliderValidForCollisions(qv::Collider& collider) final;
  void OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point, const qv::HitStabilityReport& report) final;
  void OnMovementHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point, qv::HitStabilityReport& report) final;
  void ProcessHitStabilityReport(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                                 qv::Vec3 atCharacterPosition, qv::Quat atCharacterRotation,
                                 qv::HitStabilityReport& report) final;
  void OnDiscreteCollisionDetected(qv::Collider& collider) final;

 protected:
  void Start() override;

 private:
  void RespawnCheck();
  bool IsFalling() const;
};

}  // namespace quorvix
