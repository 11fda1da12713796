#pragma once
// Landing hook of the "Jump" animation state (registered as "SetIdle"): on leaving the state late
// in its clip, picks the follow-up animation by whether the character is on the ground.
#include "platform/anim/StateHook.h"

namespace quorvix {

class SetIdle : public qv::StateHook {
 public:
  static constexpr float kLateNormalizedTime = 0.75f;
  static constexpr int kOnGroundAnimation = 1;
  static constexpr int kInAirAnimation = 15;

  void OnStateExit(qv::Animator& animator, const qv::AnimatorStateInfo& state) override;
};

}  // namespace quorvix
