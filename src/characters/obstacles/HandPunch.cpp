/*
 * Waits out timeDelay, then builds one endlessly looping tween sequence and leaves the motion to
 * the tween service, so no Update is needed here.
 */
#include "characters/obstacles/HandPunch.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/TweenService.h"
#include "profile/ToolUtils.h"

namespace quorvix {

QV_COMPONENT(HandPunch,
             fields.Add("handTransform", &HandPunch::handTransform).Add("timeDelay", &HandPunch::timeDelay));

void HandPunch::Start() {
  ToolUtils::DelayFunction(*this, [this] { StartPunching(); }, timeDelay);
}

void HandPunch::StartPunching() {
  if (!handTransform) return;
  qv::Transform& hand = *handTransform;
  // Restart begins each loop from the sequence's start, so the hand has to set out from local x 0,
  // the place where the second move leaves it.
  hand.SetLocalPosition(qv::Vec3(0));
  qv::TweenService& tweens = qv::TweenService::Get();
  tweens.Sequence()
      .Append(tweens.LocalMoveX(hand, kReach, kPunchSeconds).SetEase(qv::Ease::InOutQuad))
      .AppendInterval(kHoldSeconds)
      .Append(tweens.LocalMoveX(hand, 0, kPunchSeconds).SetEase(qv::Ease::InOutQuad))
      .AppendInterval(kRestSeconds)
      .SetLoops(-1, qv::LoopType::Restart)
      .SetTarget(hand);
}

}  // namespace quorvix
