#pragma once
// Makes the object's collider a simulated body (or a kinematic one moved by its transform).
#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace qv {

class Collider;

class Rigidbody : public Component {
 public:
  float mass = 1.f;           // kg
  float drag = 0.f;           // fraction of velocity lost per second
  float angularDrag = 0.05f;  // fraction of spin lost per second
  bool useGravity = true;
  bool isKinematic = false;

  Vec3 velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(Vec3 velocity);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void SetKinematic(bool kinematic);
  void SetUseGravity(bool use);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  BodyId Body() const;
};

}  // namespace qv
