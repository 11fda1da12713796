/*
 * Puts the object at startPos, waits out the start delay, then hands one looping sequence to the
 * tween service. Its first step calls the virtual OnCycleStart, through which a subclass can act
 * without touching the motion.
 */
#include "characters/obstacles/ObjectMove2Point.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenService.h"
#include "profile/ToolUtils.h"

namespace quorvix {

QV_COMPONENT(ObjectMove2Point, ObjectMove2Point::AddFields(fields));

void ObjectMove2Point::Start() {
  transform().SetLocalPosition(startPos);
  ToolUtils::DelayFunction(*this, [this] { StartShuttle(); }, durationDelayStartMove);
}

void ObjectMove2Point::StartShuttle() {
  qv::Transform& moving = transform();
  qv::TweenService& tweens = qv::TweenService::Get();
  // The callback is a step of the sequence, so it repeats with each loop. The last move ends at
  // startPos, so Restart causes no visible jump.
  tweens.Sequence()
      .AppendCallback([this] { OnCycleStart(); })
      .AppendInterval(timeDelayMove2End)
      .Append(tweens.LocalMove(moving, endPos, durationMove2End).SetEase(ease))
      .AppendInterval(timeDelayMove2Start)
      .Append(tweens.LocalMove(moving, startPos, durationMove2Start).SetEase(ease))
      .SetLoops(-1, qv::LoopType::Restart)
      .SetTarget(moving);
}

}  // namespace quorvix
