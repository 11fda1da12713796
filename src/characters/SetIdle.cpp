/*
 * Registers the hook by name during static initialisation; an exit from "Jump" at a normalized
 * time of 0.75 or later then writes 1 or 15 to the animator, while earlier exits change nothing.
 */
#include "characters/SetIdle.h"

#include <memory>

#include "characters/CharacterAnimation.h"
#include "platform/anim/Animator.h"

namespace quorvix {

namespace {

const bool registered = [] {
  qv::StateHook::Register("SetIdle", [] { return std::make_unique<SetIdle>(); });
  return true;
}();

}  // namespace

void SetIdle::OnStateExit(qv::Animator& animator, const qv::AnimatorStateInfo& state) {
  if (state.normalizedTime < kLateNormalizedTime || !state.IsName("Jump")) return;
  animator.SetInteger(CharacterAnimation::animation(),
                      animator.GetBool(CharacterAnimation::OnGround()) ? kOnGroundAnimation : kInAirAnimation);
}

}  // namespace quorvix
