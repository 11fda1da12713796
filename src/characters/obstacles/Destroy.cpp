/*
 * Hands the animation system a factory for the hook, then filters state exits by name before
 * asking the animator's world to destroy the object.
 */
#include "characters/obstacles/Destroy.h"

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/engine/World.h"

namespace quorvix {

namespace {
[[maybe_unused]] const bool registered =
    (qv::StateHook::Register("Destroy", [] { return std::make_unique<Destroy>(); }), true);
}  // namespace

void Destroy::OnStateExit(qv::Animator& animator, const qv::AnimatorStateInfo& state) {
  if (state.IsName(kStateName)) animator.world().Destroy(animator.gameObject());
}

}  // namespace quorvix
