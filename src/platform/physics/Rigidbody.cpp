/*
 * Forwards velocity, force, kinematic and gravity calls to the physics world, addressed by the
 * body id that the collider on the same object holds. The component creates no body itself: it
 * keeps the settings as fields, and enabling or disabling it asks the collider to refresh.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace qv {

QV_COMPONENT(Rigidbody, fields.Add("mass", &Rigidbody::mass, FieldLimit::NonNegative)
                            .Add("drag", &Rigidbody::drag)
                            .Add("angularDrag", &Rigidbody::angularDrag)
                            .Add("useGravity", &Rigidbody::useGravity)
                            .Add("isKinematic", &Rigidbody::isKinematic));

// Looked up afresh on each call, so no id is cached here that could go stale; without a collider
// the result is a default BodyId.
BodyId Rigidbody::Body() const {
  Collider* collider = GetComponent<Collider>();
  return collider ? collider->body() : BodyId{};
}

Vec3 Rigidbody::velocity() const { return PhysicsSystem::Of(world()).physics().LinearVelocity(Body()); }

void Rigidbody::SetVelocity(Vec3 velocity) { PhysicsSystem::Of(world()).physics().SetLinearVelocity(Body(), velocity); }

Vec3 Rigidbody::angularVelocity() const { return PhysicsSystem::Of(world()).physics().AngularVelocity(Body()); }

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  PhysicsSystem::Of(world()).physics().SetAngularVelocity(Body(), velocity);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  PhysicsSystem::Of(world()).physics().AddForce(Body(), force, mode);
}

// The field is stored even while the component is disabled, but the body's type changes at once
// only when it is enabled.
void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic = kinematic;
  if (enabled()) {
    PhysicsSystem::Of(world()).physics().SetType(Body(), kinematic ? BodyType::Kinematic : BodyType::Dynamic);
  }
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity = use;
  PhysicsSystem::Of(world()).physics().SetUseGravity(Body(), use);
}

void Rigidbody::OnEnable() {
  if (Collider* collider = GetComponent<Collider>()) collider->Refresh();
}

void Rigidbody::OnDisable() {
  if (Collider* collider = GetComponent<Collider>()) collider->Refresh();
}

}  // namespace qv
