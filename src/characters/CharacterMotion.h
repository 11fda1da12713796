#pragma once
// The motion rules bots and the player share: turning toward the look input, ground and air
// velocity, the jump with its grace times, and the velocity impulses. Each controller holds the
// tuning (MotionSettings) and what the rules carry between steps (MotionState); the rules take them.
#include <limits>

#include "platform/anim/Animator.h"
#include "platform/engine/FieldSet.h"
#include "platform/math/Math.h"
#include "platform/physics/MotorDriver.h"

namespace quorvix {

// Tuning of a character's motion. Lengths in units; a sharpness s closes the share 1 - e^(-s t) of
// the gap to its target in t seconds.
struct MotionSettings {
  float MaxStableMoveSpeed = 10;         // units per second on stable ground, at full stick
  float StableMovementSharpness = 15;    // per second, toward the target ground velocity
  float OrientationSharpness = 10;       // per second, toward the look direction
  float MaxAirMoveSpeed = 100;           // units per second, planar, that air control may reach
  float AirAccelerationSpeed = 15;       // units per second squared of air control
  float Drag = 0.1f;                     // per second, in the air
  bool AllowJumpingWhenSliding = false;  // unstable ground counts as ground for the jump
  float JumpUpSpeed = 10;                // units per second, along the character's up
  float JumpScalableForwardSpeed = 10;   // units per second added along the move input, at full stick
  float JumpPreGroundingGraceTime = 0;   // seconds a jump request waits for ground
  float JumpPostGroundingGraceTime = 0;  // seconds after leaving ground that a jump still goes
  bool OrientTowardsGravity = false;     // the character's up turns against gravity
  qv::Vec3 Gravity{0, -30, 0};           // units per second squared
};

// What the rules carry from one step to the next.
struct MotionState {
  qv::Vec3 _moveInputVector{0};
  qv::Vec3 _lookInputVector{0};
  bool _jumpRequested = false;
  bool _jumpConsumed = false;  // used, and not grounded since
  bool _jumpedThisFrame = false;
  float _timeSinceJumpRequested = std::numeric_limits<float>::infinity();
  float _timeSinceLastAbleToJump = 0;
  qv::Vec3 _internalVelocityAdd{0};  // added at the next velocity update
  bool recentlyRespawn = false;      // zero the velocity at the next velocity update
};

class CharacterMotion {
 public:
  // The scene-file names of the settings, flat on the controller that holds them.
  template <typename Owner, typename Base>
  static void AddSettingsFields(qv::FieldSet<Owner>& fields, MotionSettings Base::*settings) {
    fields.Add("MaxStableMoveSpeed", settings, &MotionSettings::MaxStableMoveSpeed)
        .Add("StableMovementSharpness", settings, &MotionSettings::StableMovementSharpness)
        .Add("OrientationSharpness", settings, &MotionSettings::OrientationSharpness)
        .Add("MaxAirMoveSpeed", settings, &MotionSettings::MaxAirMoveSpeed)
        .Add("AirAccelerationSpeed", settings, &MotionSettings::AirAccelerationSpeed)
        .Add("Drag", settings, &MotionSettings::Drag)
        .Add("AllowJumpingWhenSliding", settings, &MotionSettings::AllowJumpingWhenSliding)
        .Add("JumpUpSpeed", settings, &MotionSettings::JumpUpSpeed)
        .Add("JumpScalableForwardSpeed", settings, &MotionSettings::JumpScalableForwardSpeed)
        .Add("JumpPreGroundingGraceTime", settings, &MotionSettings::JumpPreGroundingGraceTime)
        .Add("JumpPostGroundingGraceTime", settings, &MotionSettings::JumpPostGroundingGraceTime)
        .Add("OrientTowardsGravity", settings, &MotionSettings::OrientTowardsGravity)
        .Add("Gravity", settings, &MotionSettings::Gravity);
  }

  // The scene-file fields every controller moved by these rules shares: its motor, the settings and
  // the body parts the motor and camera use.
  template <typename Controller, typename Owner>
  static void AddControllerFields(qv::FieldSet<Owner>& fields) {
    fields.Add("Motor", &Controller::Motor);
    AddSettingsFields(fields, &Controller::motion);
    fields.Add("IgnoredColliders", &Controller::IgnoredColliders)
        .Add("MeshRoot", &Controller::MeshRoot)
        .Add("CameraFollowPoint", &Controller::CameraFollowPoint)
        .Add("simulatedCharacterMass", &Controller::simulatedCharacterMass);
  }

  static void TurnTowardsLook(qv::MotorDriver& motor, const MotionSettings& settings, const MotionState& state,
                              qv::Quat& rotation, float deltaTime);
  // The animator, when there is one, plays running and idle on the ground.
  static void UpdateVelocity(qv::MotorDriver& motor, const MotionSettings& settings, MotionState& state,
                             qv::Animator* animator, qv::Vec3& velocity, float deltaTime);
  static void AfterCharacterUpdate(qv::MotorDriver& motor, const MotionSettings& settings, MotionState& state,
                                   float deltaTime);
  static bool IsGrounded(qv::MotorDriver& motor, const MotionSettings& settings);
  static void RequestJump(MotionState& state, qv::Animator* animator);

 private:
  static void FollowGround(qv::MotorDriver& motor, const MotionSettings& settings, const MotionState& state,
                           qv::Animator* animator, qv::Vec3& velocity, float deltaTime);
};

}  // namespace quorvix
