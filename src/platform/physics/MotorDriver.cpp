/*
 * Builds a CharacterMotor from the object's capsule and connects it to the component world. Awake
 * creates the motor and hands its body to the capsule collider; enabling and disabling then switch
 * the motor and its registration with the PhysicsSystem. During a step the motor calls back with
 * body ids, which are turned into colliders and passed to the registered controller. Poses flow
 * the other way, from the motor to the transform through ShowPose.
 */
#include "platform/physics/MotorDriver.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MotorDriverCallbacks.h"
#include "platform/physics/PhysicsSystem.h"

namespace qv {

// The capsule size and the layer are left out: Awake takes them from the CapsuleCollider and the object.
QV_STRUCT(MotorSettings, fields.Add("maxStableSlopeAngle", &MotorSettings::maxStableSlopeAngle)
                             .Add("maxStepHeight", &MotorSettings::maxStepHeight)
                             .Add("ledgeHandling", &MotorSettings::ledgeHandling)
                             .Add("maxStableDistanceFromLedge", &MotorSettings::maxStableDistanceFromLedge)
                             .Add("maxVelocityForLedgeSnap", &MotorSettings::maxVelocityForLedgeSnap)
                             .Add("contactOffset", &MotorSettings::contactOffset)
                             .Add("maxMovementIterations", &MotorSettings::maxMovementIterations)
                             .Add("maxDecollisionIterations", &MotorSettings::maxDecollisionIterations));
QV_COMPONENT(MotorDriver, fields.Add("settings", &MotorDriver::settings));

// Overwrites the capsule sizes and layer in settings before the motor is built from them. With
// scale (1, 2, 1), radius 0.5, height 1.8 and center.y 0.9 give radius 0.5, height 3.6 and offset
// 1.8, so the capsule's bottom lies at the object's position.
void MotorDriver::Awake() {
  capsule_ = GetComponent<CapsuleCollider>();
  if (!capsule_) capsule_ = &gameObject().AddComponent<CapsuleCollider>();
  Vec3 scale = glm::abs(transform().lossyScale());
  settings.capsuleRadius = capsule_->radius * std::max(scale.x, scale.z);
  // Uses the radius already scaled above, so a wide scale cannot leave the capsule shorter than
  // its own caps.
  settings.capsuleHeight = std::max(capsule_->height * scale.y, 2.f * settings.capsuleRadius);
  settings.capsuleYOffset = capsule_->center.y * scale.y;
  settings.layer = gameObject().layer();
  // The user data is the capsule, just as Collider::CreateBody stores its own collider in a body.
  motor_ = std::make_unique<CharacterMotor>(PhysicsSystem::Of(world()).physics(), settings, transform().position(),
                                            transform().rotation(), reinterpret_cast<uintptr_t>(capsule_));
  motor_->SetController(this);
  // Comes after the motor is built, because its body must exist; a body the capsule already had is
  // destroyed here.
  capsule_->AdoptMotorBody(motor_->body());
}

void MotorDriver::OnEnable() {
  // Needs the motor, so Awake must have run.
  motor_->SetEnabled(true);
  PhysicsSystem::Of(world()).Register(*this);
}

void MotorDriver::OnDisable() {
  motor_->SetEnabled(false);
  PhysicsSystem::Of(world()).Unregister(*this);
}

// The capsule's link is cleared before the motor goes, so the collider does not keep the id of a
// body it never owned. The test covers a driver whose Awake never ran.
void MotorDriver::OnDestroy() {
  if (capsule_) capsule_->link_ = BodyLink{};
  motor_.reset();
}

void MotorDriver::SetPosition(Vec3 position, bool bypassInterpolation) {
  motor_->SetPosition(position, bypassInterpolation);
  // Alpha 1 is the newest pose, so the transform shows the teleport at once. Otherwise it stays as
  // it is until the next ShowPose.
  if (bypassInterpolation) ShowPose(1.f);
}

void MotorDriver::SetRotation(Quat rotation, bool bypassInterpolation) {
  motor_->SetRotation(rotation, bypassInterpolation);
  if (bypassInterpolation) ShowPose(1.f);
}

void MotorDriver::ShowPose(float alpha) {
  transform().SetPositionAndRotation(motor_->InterpolatedPosition(alpha), motor_->InterpolatedRotation(alpha));
}

Collider* MotorDriver::ColliderOf(BodyId body) const { return PhysicsSystem::Of(world()).ColliderOf(body); }

void MotorDriver::BeforeCharacterUpdate(float deltaTime) {
  if (controller_) controller_->BeforeCharacterUpdate(deltaTime);
}

// The rotation is passed by reference, so the controller edits the motor's value directly; with no
// controller it stays unchanged. UpdateVelocity works the same way.
void MotorDriver::UpdateRotation(Quat& rotation, float deltaTime) {
  if (controller_) controller_->UpdateRotation(rotation, deltaTime);
}

void MotorDriver::UpdateVelocity(Vec3& velocity, float deltaTime) {
  if (controller_) controller_->UpdateVelocity(velocity, deltaTime);
}

void MotorDriver::PostGroundingUpdate(float deltaTime) {
  if (controller_) controller_->PostGroundingUpdate(deltaTime);
}

void MotorDriver::AfterCharacterUpdate(float deltaTime) {
  if (controller_) controller_->AfterCharacterUpdate(deltaTime);
}

// Defaults to true: without a controller, or for a body with no Collider, the motor still
// collides. The controller can only exclude bodies that have a component.
bool MotorDriver::IsColliderValidForCollisions(BodyId body) {
  Collider* collider = ColliderOf(body);
  return !controller_ || !collider || controller_->IsColliderValidForCollisions(*collider);
}

// A body without a Collider is not reported, as the controller's interface takes a reference. The
// same holds for the callbacks below.
void MotorDriver::OnGroundHit(BodyId body, Vec3 normal, Vec3 point, const HitStabilityReport& report) {
  if (Collider* collider = ColliderOf(body); controller_ && collider)
    controller_->OnGroundHit(*collider, normal, point, report);
}

// The report is not const, so changes the controller makes to it reach the motor.
void MotorDriver::OnMovementHit(BodyId body, Vec3 normal, Vec3 point, HitStabilityReport& report) {
  if (Collider* collider = ColliderOf(body); controller_ && collider) {
    controller_->OnMovementHit(*collider, normal, point, report);
  }
}

void MotorDriver::ProcessHitStabilityReport(BodyId body, Vec3 normal, Vec3 point, Vec3 atCharacterPosition,
                                            Quat atCharacterRotation, HitStabilityReport& report) {
  if (Collider* collider = ColliderOf(body); controller_ && collider) {
    controller_->ProcessHitStabilityReport(*collider, normal, point, atCharacterPosition, atCharacterRotation, report);
  }
}

void MotorDriver::OnDiscreteCollisionDetected(BodyId body) {
  if (Collider* collider = ColliderOf(body); controller_ && collider)
    controller_->OnDiscreteCollisionDetected(*collider);
}

}  // namespace qv
