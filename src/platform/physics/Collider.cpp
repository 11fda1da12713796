/*
 * Keeps a physics body in step with each collider component and registers the fields of the
 * collider kinds. Enabling registers the collider with the world's PhysicsSystem and builds a body
 * from the transform, the shape and any Rigidbody or PhysicsMover beside it; disabling undoes
 * both. The link holds the body's id, and an invalid id means there is no body to query or change.
 * Once a character motor's body is adopted, the methods here stop creating, reshaping or
 * destroying it.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsMover.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace qv {

// The collider kinds live in headers only, so they register here with their shared base.
QV_COMPONENT(BoxCollider, fields.Add("isTrigger", &Collider::isTrigger)
                              .Add("center", &Collider::center)
                              .Add("size", &BoxCollider::size, FieldLimit::Positive));
QV_COMPONENT(SphereCollider, fields.Add("isTrigger", &Collider::isTrigger)
                                 .Add("center", &Collider::center)
                                 .Add("radius", &SphereCollider::radius, FieldLimit::Positive));
// Height may be zero here, while the cylinder's must be positive.
QV_COMPONENT(CapsuleCollider, fields.Add("isTrigger", &Collider::isTrigger)
                                  .Add("center", &Collider::center)
                                  .Add("radius", &CapsuleCollider::radius, FieldLimit::Positive)
                                  .Add("height", &CapsuleCollider::height, FieldLimit::NonNegative));
QV_COMPONENT(CylinderCollider, fields.Add("isTrigger", &Collider::isTrigger)
                                   .Add("center", &Collider::center)
                                   .Add("radius", &CylinderCollider::radius, FieldLimit::Positive)
                                   .Add("height", &CylinderCollider::height, FieldLimit::Positive));
QV_COMPONENT(MeshCollider, fields.Add("isTrigger", &Collider::isTrigger)
                               .Add("center", &Collider::center)
                               .Add("vertices", &MeshCollider::vertices)
                               .Add("triangles", &MeshCollider::triangles)
                               .Add("convex", &MeshCollider::convex));

Bounds Collider::bounds() const {
  if (!link_.id.IsValid()) return Bounds();
  return PhysicsSystem::Of(world()).physics().WorldBounds(link_.id);
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

// Without a body the point itself comes back, so a caller measuring the distance gets zero, the
// same as for a point already on the collider.
Vec3 Collider::ClosestPoint(Vec3 point) const {
  if (!link_.id.IsValid()) return point;
  return PhysicsSystem::Of(world()).physics().ClosestPoint(link_.id, point);
}

// The new body gets a new id, so ids saved elsewhere go stale. With no body there is nothing to
// do, since OnEnable builds from the current fields.
void Collider::Refresh() {
  if (!link_.id.IsValid() || link_.ownedByMotor) return;
  DestroyBody();
  CreateBody();
}

void Collider::Resize() {
  if (!link_.id.IsValid() || link_.ownedByMotor) return;
  PhysicsSystem::Of(world()).physics().SetShape(link_.id, Shape(transform().lossyScale()));
}

void Collider::OnEnable() {
  PhysicsSystem::Of(world()).Register(*this);
  if (!link_.ownedByMotor) CreateBody();
}

void Collider::OnDisable() {
  if (!link_.ownedByMotor) DestroyBody();
  PhysicsSystem::Of(world()).Unregister(*this);
}

// The centre is scaled before it is rotated, as it is given in local space: at position (5,0,0),
// unrotated, with scale (2,2,2), a center of (0,1,0) puts the body at (5,2,0).
Vec3 Collider::BodyPosition() const {
  return transform().position() + transform().rotation() * (center * transform().lossyScale());
}

void Collider::CreateBody() {
  BodyDesc desc;
  desc.shape = Shape(transform().lossyScale());
  desc.isTrigger = isTrigger;
  desc.layer = gameObject().layer();
  desc.position = BodyPosition();
  desc.rotation = transform().rotation();
  // The body carries this component's address, so it must be destroyed before the component goes.
  desc.userData = reinterpret_cast<uintptr_t>(this);
  Rigidbody* rigidbody = GetComponent<Rigidbody>();
  // A disabled Rigidbody counts as none, which lets a PhysicsMover make the body kinematic; with
  // neither, the description keeps its default type.
  if (rigidbody && rigidbody->enabled()) {
    desc.type = rigidbody->isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
    desc.mass = rigidbody->mass;
    desc.useGravity = rigidbody->useGravity;
    desc.linearDamping = rigidbody->drag;
    desc.angularDamping = rigidbody->angularDrag;
  } else if (GetComponent<PhysicsMover>()) {
    desc.type = BodyType::Kinematic;
  }
  link_.id = PhysicsSystem::Of(world()).physics().CreateBody(desc);
  // Records which state of the transform the body was built from.
  link_.syncedVersion = transform().version();
}

void Collider::DestroyBody() {
  if (!link_.id.IsValid()) return;
  PhysicsSystem::Of(world()).physics().DestroyBody(link_.id);
  link_.id = {};
}

// The collider's own body must go before the flag is set, or it would stay in the world beside the
// motor's. A body adopted earlier is only replaced in the link, as its motor owns it.
void Collider::AdoptMotorBody(BodyId body) {
  if (!link_.ownedByMotor) DestroyBody();
  link_.ownedByMotor = true;
  link_.id = body;
}

}  // namespace qv
