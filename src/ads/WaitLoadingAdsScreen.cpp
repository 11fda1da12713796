/*
 * Raises and lowers a cover over the screen. Show hides the close button and starts a delayed
 * routine that brings it back; Close cancels that routine and hides the container. Button presses
 * and outside callers share the same Close.
 */
#include "ads/WaitLoadingAdsScreen.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace quorvix {

QV_COMPONENT(WaitLoadingAdsScreen, fields.Add("container", &WaitLoadingAdsScreen::container)
                                       .Add("btnClose", &WaitLoadingAdsScreen::btnClose));

void WaitLoadingAdsScreen::Start() {
  if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
}

void WaitLoadingAdsScreen::Show() {
  if (container) container->SetActive(true);
  if (btnClose) btnClose->gameObject().SetActive(false);
  // Cancels the countdown of an earlier Show, which would reveal the button too soon.
  StopRoutine(pendingReveal);
  pendingReveal = StartRoutine(RevealCloseButton());
}

void WaitLoadingAdsScreen::Close() {
  StopRoutine(pendingReveal);
  pendingReveal = 0;
  if (container) container->SetActive(false);
}

bool WaitLoadingAdsScreen::IsShowing() const { return container && container->activeSelf(); }

qv::Routine WaitLoadingAdsScreen::RevealCloseButton() {
  co_await qv::WaitRealSeconds(kCloseButtonDelay);
  if (btnClose) btnClose->gameObject().SetActive(true);
}

}  // namespace quorvix
