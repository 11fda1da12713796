/*
 * Each step runs the controller from the body's current pose and passes the result to the world as
 * a motion, so riders follow. The start and end poses of the step are both kept, which is what the
 * interpolated getters blend between.
 */
#include "platform/physics/PlatformMover.h"

#include "platform/physics/MoverController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace qv {

PlatformMover::PlatformMover(PhysicsWorld& world, BodyId body) : world_(world), body_(body) {
  world_.SetType(body_, BodyType::Kinematic);
  position_ = initialPosition_ = world_.Position(body_);
  rotation_ = initialRotation_ = world_.Rotation(body_);
  world_.AddMover(*this);
}

PlatformMover::~PlatformMover() { world_.RemoveMover(*this); }

void PlatformMover::SetPositionAndRotation(Vec3 position, Quat rotation) {
  position_ = initialPosition_ = position;
  rotation_ = initialRotation_ = rotation;
  // With start and end poses equal, interpolation shows the new place at once instead of sliding
  // there from the old one.
  velocity_ = Vec3(0);
  world_.SetPose(body_, position, rotation);
}

Vec3 PlatformMover::InterpolatedPosition(float alpha) const { return Lerp(initialPosition_, position_, alpha); }

Quat PlatformMover::InterpolatedRotation(float alpha) const { return Slerp(initialRotation_, rotation_, alpha); }

void PlatformMover::Simulate(float deltaTime) {
  BodyRecord* record = world_.impl().Find(body_);
  if (!record) return;
  // Whoever placed the body since the last step (a scene script, a teleport) decides where it starts.
  position_ = initialPosition_ = world_.Position(body_);
  rotation_ = initialRotation_ = world_.Rotation(body_);
  // The goals begin at the current pose, so without a controller the platform stays put with zero
  // velocity.
  Vec3 goalPosition = position_;
  Quat goalRotation = rotation_;
  if (controller_) controller_->UpdateMovement(goalPosition, goalRotation, deltaTime);
  position_ = goalPosition;
  rotation_ = glm::normalize(goalRotation);
  // Average velocity over the step: 0.1 m in 0.02 s gives 5 m/s.
  velocity_ = (position_ - initialPosition_) / deltaTime;
  world_.impl().Move(*record, position_, rotation_);
}

}  // namespace qv
