/*
 * Keeps no state of its own: the static templates read and write the controller's fields and the
 * rotation or velocity passed in. A jump starts in RequestJump, is carried out by UpdateVelocity
 * once ground or grace time allows, and is re-armed or dropped by AfterCharacterUpdate.
 * UpdateVelocity has to run before AfterCharacterUpdate in a step, because _jumpedThisFrame and
 * the request timer pass from one to the other.
 */
#pragma once
// The motion rules bots and the player share: turning toward the look input, ground and air
// velocity, the jump with its grace times, and the velocity impulses. Both controllers carry the
// same tuning and state fields under the same names, so one set of rules serves both.
#include <cmath>

#include "characters/CharacterAnimation.h"
#include "characters/CharacterState.h"
#include "platform/anim/Animator.h"
#include "platform/engine/FieldSet.h"
#include "platform/math/Math.h"
#include "platform/physics/MotorDriver.h"

namespace quorvix {

class CharacterMotion {
 public:
  // The scene-file fields both controllers share, under their own names.
  template <typename Controller, typename Owner>
  static void AddTuningFields(qv::FieldSet<Owner>& fields) {
    // The strings are the keys used in scene files, so renaming one cuts it off from saved values.
    fields.Add("Motor", &Controller::Motor)
        .Add("MaxStableMoveSpeed", &Controller::MaxStableMoveSpeed)
        .Add("StableMovementSharpness", &Controller::StableMovementSharpness)
        .Add("OrientationSharpness", &Controller::OrientationSharpness)
        .Add("MaxAirMoveSpeed", &Controller::MaxAirMoveSpeed)
        .Add("AirAccelerationSpeed", &Controller::AirAccelerationSpeed)
        .Add("Drag", &Controller::Drag)
        .Add("AllowJumpingWhenSliding", &Controller::AllowJumpingWhenSliding)
        .Add("JumpUpSpeed", &Controller::JumpUpSpeed)
        .Add("JumpScalableForwardSpeed", &Controller::JumpScalableForwardSpeed)
        .Add("JumpPreGroundingGraceTime", &Controller::JumpPreGroundingGraceTime)
        .Add("JumpPostGroundingGraceTime", &Controller::JumpPostGroundingGraceTime)
        .Add("IgnoredColliders", &Controller::IgnoredColliders)
        .Add("OrientTowardsGravity", &Controller::OrientTowardsGravity)
        .Add("Gravity", &Controller::Gravity)
        .Add("MeshRoot", &Controller::MeshRoot)
        .Add("CameraFollowPoint", &Controller::CameraFollowPoint)
        .Add("simulatedCharacterMass", &Controller::simulatedCharacterMass);
  }

  template <typename Controller>
  static void TurnTowardsLook(Controller& c, qv::Quat& rotation, float deltaTime) {
    qv::MotorDriver& motor = *c.Motor;
    if (qv::SqrMagnitude(c._lookInputVector) > 0 && c.OrientationSharpness > 0) {
      // The exponential makes turning nearly independent of frame rate: sharpness 10 over 0.02 s
      // covers 1 - e^-0.2, about 18% of the remaining angle.
      qv::Vec3 smoothedLook = qv::Normalized(qv::Slerp(motor.CharacterForward(), c._lookInputVector,
                                                       1 - std::exp(-c.OrientationSharpness * deltaTime)));
      rotation = qv::LookRotation(smoothedLook, motor.CharacterUp());
    }
    // Applied on the left, in world space, this tilts the character's up to oppose gravity by the
    // shortest turn and otherwise keeps its heading.
    if (c.OrientTowardsGravity) rotation = qv::FromToRotation(rotation * qv::axis::up, -c.Gravity) * rotation;
  }

  // The order matters: ground or air motion first, then the jump, which replaces vertical speed,
  // then queued pushes, which the jump must not erase, and last the respawn reset, which overrides
  // them all.
  template <typename Controller>
  static void UpdateVelocity(Controller& c, qv::Vec3& velocity, float deltaTime) {
    qv::MotorDriver& motor = *c.Motor;
    const qv::GroundingReport& ground = motor.GroundingStatus();
    const qv::Vec3 up = motor.CharacterUp();
    if (ground.isStableOnGround) {
      FollowGround(c, velocity, deltaTime);
    } else {
      if (qv::SqrMagnitude(c._moveInputVector) > 0) {
        qv::Vec3 added = c._moveInputVector * c.AirAccelerationSpeed * deltaTime;
        // Steep ground: no climbing it by air control.
        if (ground.foundAnyGround) {
          // The double cross product is the level part of the ground normal. Projecting onto its
          // plane removes input into or away from the slope and keeps input along it: normal (0.8,
          // 0.6, 0) drops x and keeps z.
          added = qv::ProjectOnPlane(added, qv::Normalized(glm::cross(glm::cross(up, ground.groundNormal), up)));
        }
        qv::Vec3 planar = qv::ProjectOnPlane(velocity + added, up);
        // Speed above the limit, from a push for instance, is kept when input agrees with it. With
        // a limit of 100, moving at 120 and steering forward adds nothing, while steering against
        // it cuts the level speed to 100.
        if (qv::Magnitude(planar) > c.MaxAirMoveSpeed && glm::dot(c._moveInputVector, planar) >= 0) {
          added = qv::Vec3(0);
        } else {
          added = qv::ClampMagnitude(planar, c.MaxAirMoveSpeed) - qv::ProjectOnPlane(velocity, up);
        }
        velocity += added;
      }
      velocity += c.Gravity * deltaTime;
      // Dividing keeps the factor between 0 and 1 for non-negative drag, so even a long step
      // cannot reverse the motion.
      velocity *= 1.f / (1.f + c.Drag * deltaTime);
    }

    c._jumpedThisFrame = false;
    c._timeSinceJumpRequested += deltaTime;
    // With a grace time of 0 the step right after leaving the ground can still jump, as the timer
    // was reset to 0 while grounded.
    if (c._jumpRequested && !c._jumpConsumed &&
        (IsGrounded(c) || c._timeSinceLastAbleToJump <= c.JumpPostGroundingGraceTime)) {
      qv::Vec3 jumpDirection = up;
      // On ground too steep to stand on, the jump goes away from the surface, not straight up.
      if (ground.foundAnyGround && !ground.isStableOnGround) jumpDirection = ground.groundNormal;
      motor.ForceUnground(0.1f);
      // Taking out the present vertical speed makes jumps equally strong: falling at 5 with
      // JumpUpSpeed 10 still leaves 10 upward.
      velocity += jumpDirection * c.JumpUpSpeed - qv::Project(velocity, up);
      velocity += c._moveInputVector * c.JumpScalableForwardSpeed;
      c._jumpedThisFrame = true;
      c._jumpRequested = false;
      c._jumpConsumed = true;
    }

    if (qv::SqrMagnitude(c._internalVelocityAdd) > 0) {
      velocity += c._internalVelocityAdd;
      c._internalVelocityAdd = qv::Vec3(0);
    }
    if (c.recentlyRespawn) {
      velocity = qv::Vec3(0);
      c.recentlyRespawn = false;
    }
  }

  template <typename Controller>
  static void AfterCharacterUpdate(Controller& c, float deltaTime) {
    // With a grace time of 0, a request that found no ground is dropped at the end of the same
    // step.
    if (c._jumpRequested && c._timeSinceJumpRequested > c.JumpPreGroundingGraceTime) c._jumpRequested = false;
    if (IsGrounded(c)) {
      // The ground report can still say grounded in the step of the jump; re-arming then would
      // allow a second jump at once.
      if (!c._jumpedThisFrame) c._jumpConsumed = false;
      c._timeSinceLastAbleToJump = 0;
    } else {
      c._timeSinceLastAbleToJump += deltaTime;
    }
  }

  template <typename Controller>
  static bool IsGrounded(const Controller& c) {
    const qv::GroundingReport& ground = c.Motor->GroundingStatus();
    return c.AllowJumpingWhenSliding ? ground.foundAnyGround : ground.isStableOnGround;
  }

  template <typename Controller>
  static void RequestJump(Controller& c) {
    if (c.thisAnimator) c.thisAnimator->SetTrigger(CharacterAnimation::Jump());
    c._jumpRequested = true;
    c._timeSinceJumpRequested = 0;
  }

 private:
  template <typename Controller>
  static void FollowGround(Controller& c, qv::Vec3& velocity, float deltaTime) {
    qv::MotorDriver& motor = *c.Motor;
    const qv::GroundingReport& ground = motor.GroundingStatus();
    float speed = qv::Magnitude(velocity);
    qv::Vec3 groundNormal = ground.groundNormal;
    if (speed > 0 && ground.snappingPrevented) {
      // On an edge: the side the character moves towards decides which face it follows.
      qv::Vec3 groundPointToCharacter = motor.TransientPosition() - ground.groundPoint;
      groundNormal =
          glm::dot(velocity, groundPointToCharacter) >= 0 ? ground.outerGroundNormal : ground.innerGroundNormal;
    }
    // Turns the velocity along the surface but keeps its length, so slopes alone do not change
    // speed.
    velocity = motor.GetDirectionTangentToSurface(velocity, groundNormal) * speed;

    qv::Vec3 inputRight = glm::cross(c._moveInputVector, motor.CharacterUp());
    // Crossing the normal with the input's right side gives the input heading laid onto the slope.
    // Input length sets the speed: 0.5 with MaxStableMoveSpeed 10 aims for 5.
    qv::Vec3 target = qv::Normalized(glm::cross(groundNormal, inputRight)) * qv::Magnitude(c._moveInputVector) *
                      c.MaxStableMoveSpeed;
    if (c.thisAnimator) {
      if (qv::SqrMagnitude(target) > 0) {
        c.thisAnimator->SetBool(CharacterAnimation::Running(), true);
      } else {
        c.thisAnimator->SetBool(CharacterAnimation::Running(), false);
        c.thisAnimator->SetTrigger(CharacterAnimation::Idle());
      }
    }
    velocity = qv::Lerp(velocity, target, qv::Clamp01(1 - std::exp(-c.StableMovementSharpness * deltaTime)));
  }
};

}  // namespace quorvix
