/*
 * Holds the movement rules shared by the player and the bots; what must last between steps lives
 * in the caller's MotionState. RequestJump arms a jump, UpdateVelocity carries it out when the
 * ground allows, and AfterCharacterUpdate lets old requests lapse and permits the next jump.
 * UpdateVelocity must run before AfterCharacterUpdate in a step, because _jumpedThisFrame passes
 * from one to the other.
 */
#include "characters/CharacterMotion.h"

#include <cmath>

#include "characters/CharacterAnimation.h"

namespace quorvix {

namespace {
// Cosine of the angle between the facing and a look beyond which the look counts as straight behind.
constexpr float kOppositeLook = -0.99999f;
}  // namespace

void CharacterMotion::TurnTowardsLook(qv::MotorDriver& motor, const MotionSettings& settings,
                                      const MotionState& state, qv::Quat& rotation, float deltaTime) {
  if (qv::SqrMagnitude(state._lookInputVector) > 0 && settings.OrientationSharpness > 0) {
    const qv::Vec3 up = motor.CharacterUp();
    const qv::Vec3 forward = motor.CharacterForward();
    // The exponential makes turning independent of the step length: sharpness 10 over 0.02 s gives
    // a share of 0.18, and two steps of 0.01 s cover the same part of the turn.
    const float share = 1 - std::exp(-settings.OrientationSharpness * deltaTime);
    qv::Vec3 smoothedLook = qv::Normalized(qv::Slerp(forward, state._lookInputVector, share));
    // A look straight behind has no one shortest turn: the slerp may take it through the vertical,
    // which would tip the character (and its camera) over. It turns about its own up instead.
    if (glm::dot(forward, qv::Normalized(state._lookInputVector)) < kOppositeLook) {
      smoothedLook = qv::AngleAxis(180 * share, up) * forward;
    }
    rotation = qv::LookRotation(smoothedLook, up);
  }
  if (settings.OrientTowardsGravity) {
    // Applied on top of the look and also without one, tilting the character's up against gravity.
    rotation = qv::FromToRotation(rotation * qv::axis::up, -settings.Gravity) * rotation;
  }
}

void CharacterMotion::UpdateVelocity(qv::MotorDriver& motor, const MotionSettings& settings, MotionState& state,
                                     qv::Animator* animator, qv::Vec3& velocity, float deltaTime) {
  const qv::GroundingReport& ground = motor.GroundingStatus();
  const qv::Vec3 up = motor.CharacterUp();
  if (ground.isStableOnGround) {
    FollowGround(motor, settings, state, animator, velocity, deltaTime);
  } else {
    if (qv::SqrMagnitude(state._moveInputVector) > 0) {
      qv::Vec3 added = state._moveInputVector * settings.AirAccelerationSpeed * deltaTime;
      // Steep ground: no climbing it by air control.
      if (ground.foundAnyGround) {
        // The double cross product is the level part of the ground normal. For a normal of (0.8,
        // 0.6, 0) it points along x, so acceleration into the slope is removed and movement along
        // z remains.
        added = qv::ProjectOnPlane(added, qv::Normalized(glm::cross(glm::cross(up, ground.groundNormal), up)));
      }
      qv::Vec3 planar = qv::ProjectOnPlane(velocity + added, up);
      // At or above the limit, input that agrees with the motion adds nothing but takes nothing
      // away: with a limit of 10, a push to 15 is kept. Input against it goes to the clamp below,
      // which brings the level speed down to 10.
      if (qv::Magnitude(planar) > settings.MaxAirMoveSpeed && glm::dot(state._moveInputVector, planar) >= 0) {
        added = qv::Vec3(0);
      } else {
        added = qv::ClampMagnitude(planar, settings.MaxAirMoveSpeed) - qv::ProjectOnPlane(velocity, up);
      }
      velocity += added;
    }
    velocity += settings.Gravity * deltaTime;
    // Dividing rather than subtracting keeps the factor above 0 for any drag that is not negative,
    // so drag slows the motion without reversing it.
    velocity *= 1.f / (1.f + settings.Drag * deltaTime);
  }

  state._jumpedThisFrame = false;
  state._timeSinceJumpRequested += deltaTime;
  // The second test still allows a jump shortly after walking off an edge; _jumpConsumed keeps
  // that grace time from giving a second jump in the air.
  if (state._jumpRequested && !state._jumpConsumed &&
      (IsGrounded(motor, settings) || state._timeSinceLastAbleToJump <= settings.JumpPostGroundingGraceTime)) {
    qv::Vec3 jumpDirection = up;
    if (ground.foundAnyGround && !ground.isStableOnGround) jumpDirection = ground.groundNormal;
    motor.ForceUnground(0.1f);
    // Removing the present vertical speed makes jumps equally strong: falling at 3 with
    // JumpUpSpeed 10 gives 10 upward, not 7.
    velocity += jumpDirection * settings.JumpUpSpeed - qv::Project(velocity, up);
    velocity += state._moveInputVector * settings.JumpScalableForwardSpeed;
    state._jumpedThisFrame = true;
    state._jumpRequested = false;
    state._jumpConsumed = true;
  }

  // Added after the ground and air rules, so their speed limits do not cut the push in this step.
  if (qv::SqrMagnitude(state._internalVelocityAdd) > 0) {
    velocity += state._internalVelocityAdd;
    state._internalVelocityAdd = qv::Vec3(0);
  }
  // Must come last, so that gravity, a jump or a push from this same step is wiped as well.
  if (state.recentlyRespawn) {
    velocity = qv::Vec3(0);
    state.recentlyRespawn = false;
  }
}

void CharacterMotion::AfterCharacterUpdate(qv::MotorDriver& motor, const MotionSettings& settings,
                                           MotionState& state, float deltaTime) {
  // A jump pressed in the air waits this long for a landing, then lapses.
  if (state._jumpRequested && state._timeSinceJumpRequested > settings.JumpPreGroundingGraceTime) {
    state._jumpRequested = false;
  }
  if (IsGrounded(motor, settings)) {
    // On the step of the jump the motor may still report the ground just left; without this test
    // the jump would at once count as available again.
    if (!state._jumpedThisFrame) state._jumpConsumed = false;
    state._timeSinceLastAbleToJump = 0;
  } else {
    state._timeSinceLastAbleToJump += deltaTime;
  }
}

bool CharacterMotion::IsGrounded(qv::MotorDriver& motor, const MotionSettings& settings) {
  const qv::GroundingReport& ground = motor.GroundingStatus();
  return settings.AllowJumpingWhenSliding ? ground.foundAnyGround : ground.isStableOnGround;
}

void CharacterMotion::RequestJump(MotionState& state, qv::Animator* animator) {
  if (animator) animator->SetTrigger(CharacterAnimation::Jump());
  state._jumpRequested = true;
  state._timeSinceJumpRequested = 0;
}

void CharacterMotion::FollowGround(qv::MotorDriver& motor, const MotionSettings& settings, const MotionState& state,
                                   qv::Animator* animator, qv::Vec3& velocity, float deltaTime) {
  const qv::GroundingReport& ground = motor.GroundingStatus();
  // Taken before the redirection, so following a slope changes the direction of travel but not its
  // speed.
  float speed = qv::Magnitude(velocity);
  qv::Vec3 groundNormal = ground.groundNormal;
  if (speed > 0 && ground.snappingPrevented) {
    // On an edge: the side the character moves towards decides which face it follows.
    qv::Vec3 groundPointToCharacter = motor.TransientPosition() - ground.groundPoint;
    groundNormal =
        glm::dot(velocity, groundPointToCharacter) >= 0 ? ground.outerGroundNormal : ground.innerGroundNormal;
  }
  velocity = motor.GetDirectionTangentToSurface(velocity, groundNormal) * speed;

  qv::Vec3 inputRight = glm::cross(state._moveInputVector, motor.CharacterUp());
  // The cross products lay the input along the surface. Normalizing before scaling by the input's
  // length keeps slopes from changing the target speed; on flat ground, input (0, 0, 1) gives (0,
  // 0, MaxStableMoveSpeed).
  qv::Vec3 target = qv::Normalized(glm::cross(groundNormal, inputRight)) * qv::Magnitude(state._moveInputVector) *
                    settings.MaxStableMoveSpeed;
  if (animator) {
    if (qv::SqrMagnitude(target) > 0) {
      animator->SetBool(CharacterAnimation::Running(), true);
    } else {
      animator->SetBool(CharacterAnimation::Running(), false);
      animator->SetTrigger(CharacterAnimation::Idle());
    }
  }
  // No input makes the target zero, so this same smoothing also brakes the character.
  velocity = qv::Lerp(velocity, target, qv::Clamp01(1 - std::exp(-settings.StableMovementSharpness * deltaTime)));
}

}  // namespace quorvix
