/*
 * Covers a scene load with a progress screen. Show() takes the operation and holds its scene back;
 * Update() mirrors the progress, triggers the fade-out once loading, remote values and the running
 * animation allow it, and then calls Hide(), which releases the scene. Initial() has to come
 * before Show(), since it looks up the animator that Show() triggers.
 */
#include "core/LoadingScreen.h"

#include <cmath>
#include <string>

#include "online/RemoteConfig.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/services/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quorvix {

QV_COMPONENT(LoadingScreen, fields.Add("barFillImage", &LoadingScreen::barFillImage)
                                .Add("barFillImageParent", &LoadingScreen::barFillImageParent)
                                .Add("percentLoadedText", &LoadingScreen::percentLoadedText)
                                .Add("txtVersion", &LoadingScreen::txtVersion)
                                .Add("hideProgressBar", &LoadingScreen::hideProgressBar)
                                .Add("hidePercentageText", &LoadingScreen::hidePercentageText));

namespace {
constexpr const char* kShowTrigger = "Show";
constexpr const char* kHideTrigger = "Hide";
// The state's name is checked as well as its progress, because the state before the fade-out has
// already played out when the trigger is set and would end the screen too early.
constexpr const char* kHideState = "Hide";
}  // namespace

void LoadingScreen::Initial() {
  Configure();
  Hide();
}

void LoadingScreen::Configure() {
  barFillAmount = 0;
  if (barFillImageParent) barFillImageParent->SetActive(!hideProgressBar);
  if (percentLoadedText) percentLoadedText->gameObject().SetActive(!hidePercentageText);
  animator = GetComponent<qv::Animator>();
}

void LoadingScreen::Show(std::shared_ptr<qv::AsyncOperation> loadingOperation) {
  gameObject().SetActive(true);
  currentLoadingOperation = std::move(loadingOperation);
  if (currentLoadingOperation) currentLoadingOperation->allowSceneActivation = false;
  SetProgress(0);
  timeElapsed = 0;
  if (animator) animator->SetTrigger(kShowTrigger);
  didTriggerFadeOutAnimation = false;
  if (txtVersion) txtVersion->text = "V " + qv::Device::Version();
  isLoading = true;
}

void LoadingScreen::Hide() {
  if (currentLoadingOperation && timeElapsed >= MIN_TIME_TO_SHOW) {
    currentLoadingOperation->allowSceneActivation = true;
  }
  gameObject().SetActive(false);
  isLoading = false;
  currentLoadingOperation.reset();
}

void LoadingScreen::SetProgress(float progress) {
  barFillAmount = progress;
  if (barFillImage) barFillImage->fillAmount = progress;
  if (percentLoadedText) {
    // Rounds up, so 0.421 shows "43%"; the small subtraction keeps a whole value with a slight
    // float excess, such as 50.00001, at 50 instead of 51.
    percentLoadedText->text = std::to_string(static_cast<int>(std::ceil(progress * 100 - 1e-4f))) + "%";
  }
}

void LoadingScreen::Update() {
  // A screen shown without an operation has no progress to follow and stays up until Hide() is
  // called from elsewhere.
  if (!isLoading || !currentLoadingOperation) return;
  float progress = currentLoadingOperation->progress();
  SetProgress(progress);
  timeElapsed += qv::Time::DeltaTime();

  if (!didTriggerFadeOutAnimation) {
    // The wait for remote values has a time limit, so a fetch that never finishes cannot keep the
    // screen up.
    bool remoteValuesReady = timeElapsed >= kRemoteConfigWaitSeconds || IsRemoteConfigFetched();
    if (remoteValuesReady && progress >= kHeldProgress && CurrentStateHasPlayedOut()) {
      if (animator) animator->SetTrigger(kHideTrigger);
      didTriggerFadeOutAnimation = true;
    }
    return;
  }
  // The fade-out ends the screen, but a short one must not strand the held scene: Hide() only
  // releases it after MIN_TIME_TO_SHOW, so the screen waits for that.
  bool fadeOutEnded = !animator || (animator->GetCurrentAnimatorStateInfo(0).IsName(kHideState) &&
                                    CurrentStateHasPlayedOut());
  if (fadeOutEnded && timeElapsed >= MIN_TIME_TO_SHOW) Hide();
}

bool LoadingScreen::IsRemoteConfigFetched() const { return RemoteConfig::GetInstance().IsFetched(); }

bool LoadingScreen::CurrentStateHasPlayedOut() const {
  // Without an animator there is nothing to wait for, so only loading, remote values and the
  // minimum time count.
  return !animator || animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
}

}  // namespace quorvix
