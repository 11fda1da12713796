#pragma once
// How every character that rides see-saw planks tells a plank it stands on or has left it, from the
// motor's ground callbacks. The controller carries `currentStanding` (the plank) and `OnASeeSaww`.
#include "characters/obstacles/SeeSaw.h"
#include "characters/obstacles/SeeSawManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MotorDriver.h"
#include "platform/physics/MotorReports.h"

namespace quorvix {

class SeeSawRider {
 public:
  // A plank counts the characters standing on it: grazing its edge in a fall is not standing, and
  // nothing would tell the plank once the character lands elsewhere.
  template <typename Controller>
  static void OnGroundHit(Controller& c, const qv::Collider& ground, const qv::HitStabilityReport& report) {
    if (!report.isStable || !ground.CompareTag("Seesaw") || c.OnASeeSaww) return;
    c.OnASeeSaww = true;
    c.currentStanding = SeeSawManager::Instance()->getSeesaw(ground.transform().position());
    if (c.currentStanding) c.currentStanding->OnCharacterEnter(c.Motor->transform());
  }

  // The last plank keeps being told on later departures; one it no longer lists ignores it.
  template <typename Controller>
  static void OnLeaveStableGround(Controller& c) {
    if (!c.currentStanding) return;
    c.currentStanding->OnCharacterLeave(c.Motor->transform());
    c.OnASeeSaww = false;
  }
};

}  // namespace quorvix
