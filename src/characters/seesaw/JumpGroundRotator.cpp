/*
 * Advances the object's rotation by a fixed angle per physics step, and skips the step while the
 * round is still starting.
 */
#include "characters/seesaw/JumpGroundRotator.h"

#include "core/RoundReports.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace quorvix {

QV_COMPONENT(JumpGroundRotator, fields.Add("rotationSpeed", &JumpGroundRotator::rotationSpeed));

void JumpGroundRotator::Start() {
  rgdBody = GetComponent<qv::Rigidbody>();
  m_EulerAngleVelocity = qv::Vec3(0, rotationSpeed, 0);
}

void JumpGroundRotator::FixedUpdate() {
  if (RoundStarting()) return;
  const float degrees = rotationSpeed * qv::Time::FixedDeltaTime();
  // Multiplying from the left turns about the world axis; 90 degrees per second with a 0.02 s step
  // gives 1.8 degrees.
  transform().SetRotation(qv::AngleAxis(degrees, qv::axis::up) * transform().rotation());
}

}  // namespace quorvix
