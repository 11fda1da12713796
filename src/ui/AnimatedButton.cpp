/*
 * Answers pointer events with scale tweens on its own transform and a delayed click event. A press
 * shrinks the button to minSize, a release runs Pop, and a click schedules m_OnClick separately.
 * Each new scale animation first kills the one running on the transform, so two never fight over
 * the scale.
 */
#include "ui/AnimatedButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiSystem.h"
#include "ui/AudioManager.h"

namespace quorvix {

QV_COMPONENT(AnimatedButton, fields.Add("interactable", &AnimatedButton::interactable)
                                 .Add("isPopupAtStart", &AnimatedButton::isPopupAtStart)
                                 .Add("hasSound", &AnimatedButton::hasSound)
                                 .Add("maxSize", &AnimatedButton::maxSize)
                                 .Add("minSize", &AnimatedButton::minSize)
                                 .Add("duration", &AnimatedButton::duration));

namespace {

// The mouse's left button or the first finger.
bool IsPrimaryPointer(const qv::PointerEvent& event) {
  return event.pointerId == qv::UiSystem::kMousePointerId || event.pointerId == 0;
}

}  // namespace

void AnimatedButton::Start() {
  if (isPopupAtStart) Pop();
}

void AnimatedButton::OnDisable() {
  qv::TweenService::Get().Kill(transform());
  // Killing a tween leaves the scale wherever it had got to; without this reset the button could
  // reappear squeezed.
  transform().SetLocalScale(qv::Vec3{1});
}

void AnimatedButton::OnPointerDown(const qv::PointerEvent&) {
  if (!interactable) return;
  qv::TweenService::Get().Kill(transform());
  qv::TweenService::Get().Scale(transform(), minSize, duration).SetEase(qv::Ease::Linear);
}

void AnimatedButton::OnPointerUp(const qv::PointerEvent&) {
  if (interactable) Pop();
}

void AnimatedButton::OnPointerClick(const qv::PointerEvent& event) {
  if (!IsPrimaryPointer(event) || !interactable || !isActiveAndEnabled()) return;
  if (hasSound && AudioManager::Instance()) AudioManager::Instance()->PlaySoundFX(SoundFX::ClickSound);
  // Real time, so buttons answer while the game is paused.
  qv::TweenService::Get()
      .DelayedCall(kClickDelaySeconds, [this] { m_OnClick.Invoke(); })
      .SetRealTime()
      .SetTarget(*this);
}

void AnimatedButton::Pop() {
  qv::TweenService& tweens = qv::TweenService::Get();
  tweens.Kill(transform());
  qv::Tween pop = tweens.Sequence();
  // Ties the whole sequence to the transform, so that a later Kill(transform()) finds it.
  pop.SetTarget(transform());
  // With the defaults the scale goes to 1.1, 0.9 and back to 1 in 0.1 seconds each, 0.3 in all.
  for (float size : {maxSize, minSize, 1.f}) {
    pop.Append(tweens.Scale(transform(), size, duration).SetEase(qv::Ease::Linear));
  }
}

}  // namespace quorvix
