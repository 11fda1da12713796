#pragma once
// A kinematic body moved by its controller before the characters each physics step; characters
// standing on it are carried by its translation and rotation in the same step.
#include "platform/math/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace qv {

class MoverController;
class PhysicsWorld;

class PlatformMover {
 public:
  // The body becomes kinematic; it stays owned by the caller and must outlive the mover.
  PlatformMover(PhysicsWorld& world, BodyId body);
  ~PlatformMover();
  PlatformMover(const PlatformMover&) = delete;
  PlatformMover& operator=(const PlatformMover&) = delete;

  void SetController(MoverController* controller) { controller_ = controller; }
  MoverController* controller() const { return controller_; }
  BodyId body() const { return body_; }

  Vec3 position() const { return position_; }
  Quat rotation() const { return rotation_; }
  Vec3 initialPosition() const { return initialPosition_; }  // at the start of the last step
  Quat initialRotation() const { return initialRotation_; }
  Vec3 velocity() const { return velocity_; }
  // Places the platform at once; nothing standing on it is carried.
  void SetPositionAndRotation(Vec3 position, Quat rotation);
  // Rendered pose between the last two steps, alpha in 0..1.
  Vec3 InterpolatedPosition(float alpha) const;
  Quat InterpolatedRotation(float alpha) const;

 private:
  friend class PhysicsWorld;
  void Simulate(float deltaTime);

  PhysicsWorld& world_;
  BodyId body_;
  MoverController* controller_ = nullptr;
  Vec3 position_{0};
  Quat rotation_{1, 0, 0, 0};
  Vec3 initialPosition_{0};
  Quat initialRotation_{1, 0, 0, 0};
  Vec3 velocity_{0};
};

}  // namespace qv
