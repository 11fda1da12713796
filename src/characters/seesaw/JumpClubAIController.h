#pragma once
// The Jump Club bot's controller: the bot motion rules without destinations, checkpoints or finish
// line. Sweeping bars knock it over and push it away; a fall into the water below -116 reports it
// out once and removes it.
#include <vector>

#include "characters/AICharacterInputs.h"
#include "characters/CharacterMotion.h"
#include "characters/CharacterState.h"
#include "characters/IEnemyBehavior.h"
#include "characters/MotorCallbacks.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MotorDriver.h"
#include "platform/render/scene/ParticlePlayer.h"

namespace quorvix {

class JumpClubAIController : public qv::Component, public MotorCallbacks, public IEnemyBehavior {
 public:
  static constexpr float kFallHeight = -116;
  static constexpr float kContactSeconds = 3;  // a bar neither pushes nor knocks over again meanwhile
  static constexpr float kSpinnerPushScale = 10;

  qv::Ref<qv::MotorDriver> Motor;
  MotionSettings motion;
  std::vector<qv::Ref<qv::Collider>> IgnoredColliders;
  qv::Ref<qv::Transform> MeshRoot;
  qv::Ref<qv::Transform> CameraFollowPoint;
  float simulatedCharacterMass = 0.015f;
  qv::Ref<qv::Animator> thisAnimator;  // the first active one among the children
  CharacterState CurrentCharacterState = CharacterState::Default;

  MotionState motionState;

  qv::Vec3 stop{0};
  qv::Vec3 currentDestination{0};
  bool isOnCheckPoint = false;
  int currentIndex = 0;
  bool finish = false;
  bool forceJump = false;
  int index = 0;  // roster index
  int rank = 0;
  qv::Ref<qv::ParticlePlayer> WaterSplash;
  bool fallDown = false;  // knocked over by a bar
  float nextFallTime = 0;
  bool contact = false;  // pushed by a bar
  float nextContactTime = 0;

  // Brain to controller.
  void SetInputs(AICharacterInputs& inputs) override;
  void AddVelocity(qv::Vec3 velocity);
  qv::Vec3 GetCurrentDestination() override { return currentDestination; }
  // Throws std::logic_error: the bot follows no direction.
  qv::Vec3 GetCurrentDirection() override;
  qv::Vec3 GetCurrentPosition() override { return transform().position(); }
  bool atFinishLine() override { return finish; }
  void GetNewDestination() override {}
  bool ReadyToJump() override { return false; }
  qv::MotorDriver* GetMotor() override { return Motor.Get(); }
  bool FinishRotate() override;
  void SetDestination(qv::Vec3 destination) override { currentDestination = destination; }

  // Spawning.
  void SetStartPosition(qv::Vec3 position) override;
  void SetStartRotation(qv::Quat rotation) override;
  void EnsureSetter() override;
  void SetIndex(int rosterIndex) override { index = rosterIndex; }
  int GetIndex() const override { return index; }

  // Motor callbacks, in the motor's order.
  void BeforeCharacterUpdate(float deltaTime) override;
  void UpdateRotation(qv::Quat& rotation, float deltaTime) override;
  void UpdateVelocity(qv::Vec3& velocity, float deltaTime) override;
  void PostGroundingUpdate(float deltaTime) override;
  void AfterCharacterUpdate(float deltaTime) override;
  bool IsColliderValidForCollisions(qv::Collider& collider) override;
  void OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                   const qv::HitStabilityReport& report) override;
  void OnMovementHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point, qv::HitStabilityReport& report) override;
  void ProcessHitStabilityReport(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                                 qv::Vec3 atCharacterPosition, qv::Quat atCharacterRotation,
                                 qv::HitStabilityReport& report) override;
  void OnDiscreteCollisionDetected(qv::Collider& collider) override;

 protected:
  void Start() override;

 private:
  void FallOut();
};

}  // namespace quorvix
