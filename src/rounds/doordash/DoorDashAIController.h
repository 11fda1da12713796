#pragma once
// The Door Dash bot's controller: jumps at the door it heads for, and on running into a door asks
// it to break; a solid door throws it back toward another door, a breakable one lets it through.
#include "characters/BaseAIController.h"

namespace quorvix {

class DoorDashAIController : public BaseAIController {
 public:
  static constexpr float kDoorJumpRangeSqr = 144;  // horizontal, squared: 12 units
  static constexpr float kSolidDoorPush = 4;
  static constexpr float kBreakThroughPush = -15;

  bool forceJump = false;  // one-shot, raised by contacts

  bool ReadyToJump() override;
  void OnMovementHit(qv::Collider& collider, qv::Vec3 normal, qv::Vec3 point, qv::HitStabilityReport& report) override;
  // Turns away from the door it was heading for, toward a door of the row known to break.
  void BackOffFromSolidDoor();

 protected:
  void Start() override;
};

}  // namespace quorvix
