#pragma once
// Animation-state hook "Destroy": leaving the "FadeToDestroy" state destroys the animated object.
#include "platform/anim/StateHook.h"

namespace quorvix {

class Destroy : public qv::StateHook {
 public:
  static constexpr const char* kStateName = "FadeToDestroy";

  void OnStateExit(qv::Animator& animator, const qv::AnimatorStateInfo& state) override;
};

}  // namespace quorvix
