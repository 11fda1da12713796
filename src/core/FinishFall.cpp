/*
 * Registers a factory under the name "FinishFall" during static initialisation, so the hook can be
 * created by name without further setup.
 */
#include "core/FinishFall.h"

#include <memory>

#include "platform/anim/Animator.h"

namespace quorvix {

namespace {
[[maybe_unused]] const bool registered =
    (qv::StateHook::Register("FinishFall", [] { return std::make_unique<FinishFall>(); }), true);
}  // namespace

void FinishFall::OnStateExit(qv::Animator& animator, const qv::AnimatorStateInfo&) {
  animator.SetBool(kParameter, false);
}

}  // namespace quorvix
