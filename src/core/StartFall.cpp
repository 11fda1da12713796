/*
 * Registers the hook's factory under its name during static initialisation, so animation states
 * can be given one without calling this code directly.
 */
#include "core/StartFall.h"

#include <memory>

#include "platform/anim/Animator.h"

namespace quorvix {

namespace {
[[maybe_unused]] const bool registered =
    (qv::StateHook::Register("StartFall", [] { return std::make_unique<StartFall>(); }), true);
}  // namespace

void StartFall::OnStateEnter(qv::Animator& animator, const qv::AnimatorStateInfo&) {
  animator.SetBool(kParameter, true);
}

}  // namespace quorvix
