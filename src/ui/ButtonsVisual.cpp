/*
 * Turns pointer events into UITween animations on the object's transform, asking the neighbouring
 * qv::Button whether it may react. Running tweens on the transform are killed before each new one.
 */
#include "ui/ButtonsVisual.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "ui/AudioManager.h"
#include "ui/UITween.h"

namespace quorvix {

QV_COMPONENT(ButtonsVisual, fields.Add("DontPopAtStart", &ButtonsVisual::DontPopAtStart));

void ButtonsVisual::Start() {
  if (!DontPopAtStart) Pop();
}

bool ButtonsVisual::Interactable() const {
  const qv::Button* button = GetComponent<qv::Button>();
  // An object without a button still animates and clicks.
  return !button || button->IsInteractable();
}

void ButtonsVisual::OnPointerDown(const qv::PointerEvent&) {
  if (!Interactable()) return;
  qv::TweenService::Get().Kill(transform());
  UITween::BounceDown(transform());
}

void ButtonsVisual::OnPointerUp(const qv::PointerEvent&) {
  if (Interactable()) Pop();
}

void ButtonsVisual::OnPointerClick(const qv::PointerEvent&) {
  if (!Interactable()) return;
  // The release has usually started a pop already; Pop kills it first, so the animation restarts
  // instead of doubling.
  Pop();
  if (AudioManager::Instance()) AudioManager::Instance()->PlaySoundFX(SoundFX::ClickSound);
}

void ButtonsVisual::Pop() {
  qv::TweenService::Get().Kill(transform());
  UITween::Popup(transform());
}

}  // namespace quorvix
