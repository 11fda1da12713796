/*
 * Binds names to members of BaseAIController in one chain, so that a race controller registers the
 * whole list with a single call in its QV_COMPONENT line. It stores nothing itself and only adds
 * to the field set it is given.
 */
#pragma once
// The scene-file fields of the race controllers: the tuning of the bot controller they all share.
#include "characters/BaseAIController.h"
#include "platform/engine/FieldSet.h"

namespace quorvix {

class RaceControllerFields {
 public:
  // Owner comes from the field set passed in, while the members are named through the base class,
  // so one list fits each controller derived from it.
  template <typename Owner>
  static void Add(qv::FieldSet<Owner>& fields) {
    // The strings are the keys under which values are looked up, so changing one cuts it off from
    // existing scene data. Run-time state such as forceJump and boundZmax is left out, as the
    // controllers set it themselves.
    fields.Add("Motor", &BaseAIController::Motor)
        .Add("MaxStableMoveSpeed", &BaseAIController::MaxStableMoveSpeed)
        .Add("StableMovementSharpness", &BaseAIController::StableMovementSharpness)
        .Add("OrientationSharpness", &BaseAIController::OrientationSharpness)
        .Add("MaxAirMoveSpeed", &BaseAIController::MaxAirMoveSpeed)
        .Add("AirAccelerationSpeed", &BaseAIController::AirAccelerationSpeed)
        .Add("Drag", &BaseAIController::Drag)
        .Add("AllowJumpingWhenSliding", &BaseAIController::AllowJumpingWhenSliding)
        .Add("JumpUpSpeed", &BaseAIController::JumpUpSpeed)
        .Add("JumpScalableForwardSpeed", &BaseAIController::JumpScalableForwardSpeed)
        .Add("JumpPreGroundingGraceTime", &BaseAIController::JumpPreGroundingGraceTime)
        .Add("JumpPostGroundingGraceTime", &BaseAIController::JumpPostGroundingGraceTime)
        .Add("IgnoredColliders", &BaseAIController::IgnoredColliders)
        .Add("OrientTowardsGravity", &BaseAIController::OrientTowardsGravity)
        .Add("Gravity", &BaseAIController::Gravity)
        .Add("MeshRoot", &BaseAIController::MeshRoot)
        .Add("CameraFollowPoint", &BaseAIController::CameraFollowPoint)
        .Add("simulatedCharacterMass", &BaseAIController::simulatedCharacterMass);
  }
};

}  // namespace quorvix
