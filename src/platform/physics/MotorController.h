#pragma once
// The callbacks a character motor makes on its controller, each physics step in this order:
// BeforeCharacterUpdate, UpdateRotation, UpdateVelocity, then during the motor's own sweep
// ProcessHitStabilityReport and OnMovementHit (per movement contact), ProcessHitStabilityReport and
// OnGroundHit (ground found), OnDiscreteCollisionDetected (per overlapping collider), then
// PostGroundingUpdate and AfterCharacterUpdate. IsColliderValidForCollisions is asked, at most
// once per collider and step, when a collider is first touched.
#include "platform/math/Math.h"
#include "platform/physics/MotorReports.h"
#include "platform/physics/PhysicsTypes.h"

namespace qv {

class MotorController {
 public:
  virtual ~MotorController() = default;

  virtual void BeforeCharacterUpdate(float /*deltaTime*/) {}
  virtual void UpdateRotation(Quat& /*rotation*/, float /*deltaTime*/) {}
  virtual void UpdateVelocity(Vec3& /*velocity*/, float /*deltaTime*/) {}
  virtual void PostGroundingUpdate(float /*deltaTime*/) {}
  virtual void AfterCharacterUpdate(float /*deltaTime*/) {}
  virtual bool IsColliderValidForCollisions(BodyId /*collider*/) { return true; }
  virtual void OnGroundHit(BodyId /*collider*/, Vec3 /*normal*/, Vec3 /*point*/, const HitStabilityReport&) {}
  virtual void OnMovementHit(BodyId /*collider*/, Vec3 /*normal*/, Vec3 /*point*/, HitStabilityReport&) {}
  virtual void ProcessHitStabilityReport(BodyId /*collider*/, Vec3 /*normal*/, Vec3 /*point*/,
                                         Vec3 /*atCharacterPosition*/, Quat /*atCharacterRotation*/,
                                         HitStabilityReport&) {}
  virtual void OnDiscreteCollisionDetected(BodyId /*collider*/) {}
};

}  // namespace qv
