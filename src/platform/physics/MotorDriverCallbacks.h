#pragma once
// What a character controller component implements to drive a MotorDriver; the same callbacks
// and order as MotorController, with the touched colliders as components.
#include "platform/math/Math.h"
#include "platform/physics/MotorReports.h"

namespace qv {

class Collider;

class MotorDriverCallbacks {
 public:
  virtual ~MotorDriverCallbacks() = default;

  virtual void BeforeCharacterUpdate(float deltaTime) = 0;
  virtual void UpdateRotation(Quat& rotation, float deltaTime) = 0;
  virtual void UpdateVelocity(Vec3& velocity, float deltaTime) = 0;
  virtual void PostGroundingUpdate(float deltaTime) = 0;
  virtual void AfterCharacterUpdate(float deltaTime) = 0;
  virtual bool IsColliderValidForCollisions(Collider& collider) = 0;
  virtual void OnGroundHit(Collider& collider, Vec3 normal, Vec3 point, const HitStabilityReport& report) = 0;
  virtual void OnMovementHit(Collider& collider, Vec3 normal, Vec3 point, HitStabilityReport& report) = 0;
  virtual void ProcessHitStabilityReport(Collider& collider, Vec3 normal, Vec3 point, Vec3 atCharacterPosition,
                                         Quat atCharacterRotation, HitStabilityReport& report) = 0;
  virtual void OnDiscreteCollisionDetected(Collider& collider) = 0;
};

}  // namespace qv
