/*
 * Fades the background in on every enable; Close either deactivates the panel at once or plays the
 * closing animation, fades the background out and deactivates after a real-time wait. A callback
 * has to be set after the popup is enabled, because OnEnable clears it, and it runs only on the
 * animated path.
 */
#include "ui/Popup.h"

#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "ui/AudioManager.h"

namespace quorvix {

QV_COMPONENT(Popup, fields.Add("objectWillDisable", &Popup::objectWillDisable)
                        .Add("imgBg", &Popup::imgBg)
                        .Add("isHasCloseAnimation", &Popup::isHasCloseAnimation)
                        .Add("hasSound", &Popup::hasSound));

void Popup::Awake() {
  // The fades overwrite the image's alpha, so the authored value is kept as the fade-in target.
  if (imgBg) alphaMax = imgBg->color.a;
}

void Popup::OnEnable() {
  callbackCompleteClosePopup = nullptr;
  if (imgBg) {
    qv::TweenService::Get().Kill(*imgBg);
    imgBg->color = imgBg->color.WithAlpha(0);
    qv::UiTweens::Fade(*imgBg, alphaMax, kFadeSeconds).SetRealTime();
  }
  if (hasSound && AudioManager::Instance()) AudioManager::Instance()->PlaySoundFX(SoundFX::ClickSound);
}

qv::GameObject& Popup::Panel() { return objectWillDisable ? *objectWillDisable : gameObject(); }

void Popup::Close() {
  if (!isHasCloseAnimation) {
    Panel().SetActive(false);
    return;
  }
  if (auto* animator = GetComponent<qv::Animator>()) animator->Play("Close");
  if (imgBg) {
    // A fade-in still running would write the same alpha.
    qv::TweenService::Get().Kill(*imgBg);
    qv::UiTweens::Fade(*imgBg, 0, kFadeSeconds).SetRealTime();
  }
  // A second Close while closing restarts the wait rather than running the callback twice.
  StopAllRoutines();
  StartRoutine(CloseAfterAnimation());
}

qv::Routine Popup::CloseAfterAnimation() {
  co_await qv::WaitRealSeconds{kCloseSeconds};
  // Runs while the panel is still active.
  if (callbackCompleteClosePopup) callbackCompleteClosePopup();
  Panel().SetActive(false);
}

}  // namespace quorvix
