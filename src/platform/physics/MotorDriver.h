/*
 * Adapts the motor's callbacks, which name what was touched by body id, to a controller component
 * that takes Collider references. The driver is itself the motor's MotorController, through
 * private overrides, and owns the motor. Its public pose and grounding methods forward straight to
 * that motor without checking for null, so they may be called only once it exists.
 */
#pragma once
// The character motor as a component: the object's CapsuleCollider (added when missing) is its
// capsule, the controller registered with SetController gets the callbacks each physics step, and
// the object's transform shows the motor pose, interpolated between steps.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/MotorController.h"
#include "platform/physics/MotorSettings.h"

namespace qv {

class CapsuleCollider;
class MotorDriverCallbacks;

// The private base keeps the callbacks out of reach of other code, while the driver can still hand
// itself to its motor as the controller.
class MotorDriver : public Component, private MotorController {
 public:
  // The motor stores its own copy of the settings it is constructed with.
  MotorSettings settings;  // capsule size comes from the CapsuleCollider

  MotorDriver() = default;
  // Only the settings are copied. The motor has a single owner, so the copy starts with no motor,
  // capsule or controller and needs its own.
  MotorDriver(const MotorDriver& other) : Component(other), MotorController(), settings(other.settings) {}

  // The pointer is not owned: the controller must outlive its use here or be replaced first.
  void SetController(MotorDriverCallbacks* controller) { controller_ = controller; }
  MotorDriverCallbacks* controller() const { return controller_; }
  // The motor exists from the creation step on.
  CharacterMotor& motor() const { return *motor_; }

  // These return references into the motor, not snapshots; copy the report to keep it across a
  // step or beyond the motor's life.
  const GroundingReport& GroundingStatus() const { return motor_->GroundingStatus(); }
  const GroundingReport& LastGroundingStatus() const { return motor_->LastGroundingStatus(); }
  Vec3 TransientPosition() const { return motor_->TransientPosition(); }
  Quat TransientRotation() const { return motor_->TransientRotation(); }
  Vec3 InitialSimulationPosition() const { return motor_->InitialSimulationPosition(); }
  Vec3 CharacterUp() const { return motor_->CharacterUp(); }
  void SetUpCentre(std::optional<Vec3> centre) { motor_->SetUpCentre(centre); }
  Vec3 CharacterForward() const { return motor_->CharacterForward(); }
  float CapsuleYOffset() const { return motor_->CapsuleYOffset(); }
  Vec3 BaseVelocity() const { return motor_->BaseVelocity(); }
  void SetPosition(Vec3 position, bool bypassInterpolation = true);
  void SetRotation(Quat rotation, bool bypassInterpolation = true);
  void ForceUnground(float seconds = 0.1f) { motor_->ForceUnground(seconds); }
  Vec3 GetDirectionTangentToSurface(Vec3 direction, Vec3 surfaceNormal) const {
    return motor_->GetDirectionTangentToSurface(direction, surfaceNormal);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  // Alpha runs from 0 to 1 between the poses of the last two steps.
  void ShowPose(float alpha);

  void BeforeCharacterUpdate(float deltaTime) override;
  void UpdateRotation(Quat& rotation, float deltaTime) override;
  void UpdateVelocity(Vec3& velocity, float deltaTime) override;
  void PostGroundingUpdate(float deltaTime) override;
  void AfterCharacterUpdate(float deltaTime) override;
  bool IsColliderValidForCollisions(BodyId collider) override;
  void OnGroundHit(BodyId collider, Vec3 normal, Vec3 point, const HitStabilityReport& report) override;
  void OnMovementHit(BodyId collider, Vec3 normal, Vec3 point, HitStabilityReport& report) override;
  void ProcessHitStabilityReport(BodyId collider, Vec3 normal, Vec3 point, Vec3 atCharacterPosition,
                                 Quat atCharacterRotation, HitStabilityReport& report) override;
  void OnDiscreteCollisionDetected(BodyId collider) override;
  // Leads from the body id the motor reports to the component the controller's callbacks expect.
  Collider* ColliderOf(BodyId body) const;

  // The component being driven, not the controller the motor calls; null until SetController.
  MotorDriverCallbacks* controller_ = nullptr;
  std::unique_ptr<CharacterMotor> motor_;
  CapsuleCollider* capsule_ = nullptr;
};

}  // namespace qv
