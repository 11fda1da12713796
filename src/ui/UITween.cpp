/*
 * Builds the scale pops from one linear helper: the longer ones append several of its tweens to a
 * sequence, while BounceDown is a single tween. The callback variants hang their action on the
 * completion of the whole sequence.
 */
#include "ui/UITween.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TweenService.h"

namespace quorvix {

namespace {

qv::Tween LinearScale(qv::Transform& transform, float size, float seconds) {
  return qv::TweenService::Get().Scale(transform, size, seconds).SetEase(qv::Ease::Linear);
}

}  // namespace

qv::Tween UITween::Popup(qv::Transform& transform) { return Popup(transform, 1.2f, 0.8f, 1.f); }

qv::Tween UITween::Popup(qv::Transform& transform, float size, float size2, float size3) {
  qv::Tween sequence = qv::TweenService::Get().Sequence();
  sequence.SetTarget(transform);
  // Appended steps run one after another, so the pop takes 3 x 0.15 = 0.45 s whatever the sizes.
  sequence.Append(LinearScale(transform, size, kPopStepSeconds))
      .Append(LinearScale(transform, size2, kPopStepSeconds))
      .Append(LinearScale(transform, size3, kPopStepSeconds));
  return sequence;
}

qv::Tween UITween::PopUpWithCallBack(qv::Transform& transform, Action action) {
  return Popup(transform).OnComplete(std::move(action));
}

qv::Tween UITween::PopDown(qv::Transform& transform) {
  qv::Tween sequence = qv::TweenService::Get().Sequence();
  sequence.SetTarget(transform);
  // Swells, then shrinks, 0.4 s in all. The transform is left at scale 0, so showing it again
  // needs a new scale.
  sequence.Append(LinearScale(transform, 1.2f, 0.1f)).Append(LinearScale(transform, 0.f, 0.3f));
  return sequence;
}

qv::Tween UITween::PopDownWithCallBack(qv::Transform& transform, Action action) {
  return PopDown(transform).OnComplete(std::move(action));
}

qv::Tween UITween::BounceDown(qv::Transform& transform) { return LinearScale(transform, 0.7f, 0.2f); }

}  // namespace quorvix
