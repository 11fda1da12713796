/*
 * Gives an enabled component a PlatformMover for as long as its collider has a body to move. Bind
 * checks this at every fixed step and rebuilds the mover when the body has changed; the controller
 * pointer is kept here so that each new mover receives it. Without a mover, pose calls use the
 * transform alone.
 */
#include "platform/physics/PhysicsMover.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace qv {

// The controller is code (a rotating or sliding platform) and finds its mover in Awake.
QV_COMPONENT(PhysicsMover);

void PhysicsMover::SetController(MoverController* controller) {
  controller_ = controller;
  if (mover_) mover_->SetController(controller);
}

Vec3 PhysicsMover::position() const { return mover_ ? mover_->position() : transform().position(); }

Quat PhysicsMover::rotation() const { return mover_ ? mover_->rotation() : transform().rotation(); }

void PhysicsMover::SetPositionAndRotation(Vec3 position, Quat rotation) {
  transform().SetPositionAndRotation(position, rotation);
  if (mover_) mover_->SetPositionAndRotation(position, rotation);
}

void PhysicsMover::OnEnable() { PhysicsSystem::Of(world()).Register(*this); }

void PhysicsMover::OnDisable() {
  mover_.reset();
  PhysicsSystem::Of(world()).Unregister(*this);
}

void PhysicsMover::Bind() {
  Collider* collider = GetComponent<Collider>();
  BodyId body = collider && collider->enabled() ? collider->body() : BodyId{};
  if (mover_ && mover_->body() == body) return;
  // The mover of the previous body is dropped first, so a disabled or missing collider leaves the
  // component without one.
  mover_.reset();
  if (!body.IsValid()) return;
  mover_ = std::make_unique<PlatformMover>(PhysicsSystem::Of(world()).physics(), body);
  mover_->SetController(controller_);
}

}  // namespace qv
