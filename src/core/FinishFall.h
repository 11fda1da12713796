#pragma once
// Animation-state hook: lowers the animator bool "Startfall" when its state is left.
#include "platform/anim/StateHook.h"

namespace quorvix {

class FinishFall : public qv::StateHook {
 public:
  static constexpr const char* kParameter = "Startfall";

  void OnStateExit(qv::Animator& animator, const qv::AnimatorStateInfo& state) override;
};

}  // namespace quorvix
