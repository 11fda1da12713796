/*
 * Keeps the last two step poses and blends them for drawing, leaving the transform untouched.
 * RecordStep must run once per fixed step, and Teleport after a jump.
 */
#include "platform/render/scene/InterpolatedPose.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/scene/EnabledComponents.h"

namespace qv {

// The poses are recorded while running; a file only says which objects move in steps.
QV_COMPONENT(InterpolatedPose);

namespace {
Mat4 PoseMatrix(Vec3 position, Quat rotation) { return glm::translate(Mat4{1}, position) * glm::mat4_cast(rotation); }
}  // namespace

void InterpolatedPose::Teleport() {
  currentPosition_ = previousPosition_ = transform().position();
  currentRotation_ = previousRotation_ = transform().rotation();
}

void InterpolatedPose::RecordStep() {
  // The old pose must be saved before it is overwritten.
  previousPosition_ = currentPosition_;
  previousRotation_ = currentRotation_;
  currentPosition_ = transform().position();
  currentRotation_ = transform().rotation();
}

Vec3 InterpolatedPose::RenderedPosition(float alpha) const { return Lerp(previousPosition_, currentPosition_, alpha); }

Quat InterpolatedPose::RenderedRotation(float alpha) const { return Slerp(previousRotation_, currentRotation_, alpha); }

Mat4 InterpolatedPose::Correction(float alpha) const {
  // Undoes the recorded step pose, then applies the blended one. Moving from x = 0 to 2 without
  // rotation, alpha 0.25 draws at 0.5, a shift of -1.5. Scale stays in the object's own matrix.
  const Mat4 steppedInverse =
      glm::mat4_cast(Inverse(currentRotation_)) * glm::translate(Mat4{1}, -currentPosition_);
  return PoseMatrix(RenderedPosition(alpha), RenderedRotation(alpha)) * steppedInverse;
}

float InterpolatedPose::Alpha(const TimeState& time) {
  // 0.005 s left of a 0.02 s step gives 0.25. Without a step length the latest pose is shown.
  return time.fixedDeltaTime > 0 ? Clamp01(time.fixedAccumulator / time.fixedDeltaTime) : 1.f;
}

// A newly shown object has no earlier pose to come from.
void InterpolatedPose::OnEnable() {
  Teleport();
  EnabledComponents<InterpolatedPose>::Add(this);
}

void InterpolatedPose::OnDisable() { EnabledComponents<InterpolatedPose>::Remove(this); }

}  // namespace qv
