#pragma once
// Animation-state hook: raises the animator bool "Startfall" when its state is entered.
#include "platform/anim/StateHook.h"

namespace quorvix {

class StartFall : public qv::StateHook {
 public:
  static constexpr const char* kParameter = "Startfall";

  void OnStateEnter(qv::Animator& animator, const qv::AnimatorStateInfo& state) override;
};

}  // namespace quorvix
