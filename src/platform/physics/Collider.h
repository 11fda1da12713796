#pragma once
// Base of the collider components: a shape on the object's transform (offset by center), static
// unless the object has a Rigidbody or a PhysicsMover. Tag and layer come from the object.
#include "platform/engine/Component.h"
#include "platform/math/Bounds.h"
#include "platform/physics/BodyLink.h"
#include "platform/physics/ColliderShape.h"

namespace qv {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0};  // shape offset in the object's local space

  BodyId body() const { return link_.id; }
  Bounds bounds() const;  // world axis-aligned box; empty while disabled
  Rigidbody* attachedRigidbody() const;
  Vec3 ClosestPoint(Vec3 point) const;
  // Rebuilds the body after a change of shape fields, trigger flag or body kind.
  void Refresh();
  // Follows a change of the object's scale or of the shape fields in place: the body keeps its id,
  // so characters standing on it stay carried.
  void Resize();

  // The shape in world units for the given object scale.
  virtual ColliderShape Shape(Vec3 scale) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend class MotorDriver;
  void CreateBody();
  void DestroyBody();
  Vec3 BodyPosition() const;
  void AdoptMotorBody(BodyId body);

  BodyLink link_;
};

}  // namespace qv
