#pragma once
// The bot's character controller: owns the capsule through its MotorDriver, turns and moves it each
// physics step from the brain's inputs, jumps, bounces off obstacles, respawns at checkpoints after
// a fall, reports the finish line of a race and follows the destinations of the registry. Map
// controllers derive from it and supply ReadyToJump.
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
#include "platform/math/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MotorDriver.h"

namespace quorvix {

class BaseAIController : public qv::Component, public MotorCallbacks, public IEnemyBehavior {
 public:
  qv::Ref<qv::MotorDriver> Motor;

  MotionSettings motion;
  std::vector<qv::Ref<qv::Collider>> IgnoredColliders;
  qv::Ref<qv::Transform> MeshRoot;
  qv::Ref<qv::Transform> CameraFollowPoint;
  float simulatedCharacterMass = 0.015f;
  qv::Ref<qv::Animator> thisAnimator;  // chosen at scene start by the character's model type
  CharacterState CurrentCharacterState = CharacterState::Default;

  MotionState motionState;

  qv::Vec3 originPos{0};
  qv::Bounds checkPoint;  // world box of the last checkpoint stood on; a zero box before any
  qv::Vec3 currentDestination{0};
  bool isOnCheckPoint = false;
  int currentIndex = 0;  // into the registry's destinations
  qv::Ref<qv::Transform> checkPointPos;
  bool finish = false;
  int index = 0;  // roster index
  int rank = 0;
  float yRespawnCheck = -15;
  bool isBouncing = false;
  qv::Vec3 finishPoint{0};

  // Map controllers register with this: QV_COMPONENT(RaceAIController, BaseAIController::AddFields(fields)).
  template <typename Owner>
  static void AddFields(qv::FieldSet<Owner>& fields) {
    CharacterMotion::AddControllerFields<BaseAIController>(fields);
  }

  // Brain to controller.
  void SetInputs(AICharacterInputs& inputs) final;
  void AddVelocity(qv::Vec3 velocity);
  void GetNewDestination() override;
  qv::Vec3 GetCurrentDestination() override { return currentDestination; }
  qv::Vec3 GetCurrentDirection() override { return currentDestination; }
  qv::Vec3 GetCurrentPosition() override { return transform().position(); }
  bool atFinishLine() final { return finish; }
  bool ReadyToJump() override = 0;
  qv::MotorDriver* GetMotor() final { return Motor.Get(); }
  // Throws std::logic_error: only map controllers that turn on the spot supply it.
  bool FinishRotate() override;
  void SetDestination(qv::Vec3 destination) final { currentDestination = destination; }
  bool IsOnCheckPoint() const { return isOnCheckPoint; }

  // Spawning.
  void SetStartPosition(qv::Vec3 position) override;
  void SetStartRotation(qv::Quat rotation) override;
  void EnsureSetter() final;
  void SetIndex(int rosterIndex) final { index = rosterIndex; }
  int GetIndex() const final { return index; }

  // Motor callbacks, in the motor's order.
  void BeforeCharacterUpdate(float deltaTime) override;
  void UpdateRotation(qv::Quat& rotation, float deltaTime) override;
  void UpdateVelocity(qv::Vec3& velocity, float deltaTime) final;
  void PostGroundingUpdate(float deltaTime) final;
  void AfterCharacterUpdate(float deltaTime) final;
  bool IsColliderValidForCollisions(qv::Collider& collider) final;
  void OnGroundHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                   const qv::HitStabilityReport& report) override;
  void OnMovementHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point, qv::HitStabilityReport& report) override;
  void ProcessHitStabilityReport(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point,
                                 qv::Vec3 atCharacterPosition, qv::Quat atCharacterRotation,
                                 qv::HitStabilityReport& report) final;
  void OnDiscreteCollisionDetected(qv::Collider& collider) final;

 protected:
  // Map controllers call the base's first.
  void Start() override;
  void OnEnable() override;
  void Update() override;
  virtual void OnLeaveStableGround();
  virtual void RespawnCheck();
};

}  // namespace quorvix
