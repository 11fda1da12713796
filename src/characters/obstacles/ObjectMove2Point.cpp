#include "characters/obstacles/ObjectMove2Point.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenService.h"
#include "profile/ToolUtils.h"

namespace qv {

QV_ENUM(Ease, {"Unset", Ease::Unset}, {"Linear", Ease::Linear}, {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint}, {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo}, {"InCirc", Ease::InCirc}, {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc}, {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce});

}  // namespace qv

namespace quorvix {

QV_COMPONENT(ObjectMove2Point, ObjectMove2Point::AddFields(fields));

void ObjectMove2Point::Start() {
  transform().SetLocalPosition(startPos);
  ToolUtils::DelayFunction(*this, [this] { StartShuttle(); }, durationDelayStartMove);
}

void ObjectMove2Point::StartShuttle() {
  qv::Transform& moving = transform();
  qv::TweenService& tweens = qv::TweenService::Get();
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
