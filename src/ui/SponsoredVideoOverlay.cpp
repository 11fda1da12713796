/*
 * Mirrors the current ad provider and keeps no playing state of its own. Refresh copies whether a
 * video shows, the time left and the close permission onto the objects; it runs at Initial, in
 * each LateUpdate and after a press on close. Presses go the other way, to the provider's Close
 * and Click.
 */
#include "ui/SponsoredVideoOverlay.h"

#include <cmath>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/services/ads/LocalAdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quorvix {

QV_COMPONENT(SponsoredVideoOverlay, fields.Add("container", &SponsoredVideoOverlay::container)
                                        .Add("txtCountDown", &SponsoredVideoOverlay::txtCountDown)
                                        .Add("imgProgress", &SponsoredVideoOverlay::imgProgress)
                                        .Add("btnClose", &SponsoredVideoOverlay::btnClose)
                                        .Add("btnVideo", &SponsoredVideoOverlay::btnVideo));

qv::LocalAdMediation* SponsoredVideoOverlay::Provider() {
  // The pointer cast yields null for another kind of provider, so callers test the result; Refresh
  // then hides the container.
  return dynamic_cast<qv::LocalAdMediation*>(&qv::AdMediation::Current());
}

void SponsoredVideoOverlay::Initial() { Refresh(); }

void SponsoredVideoOverlay::Start() {
  // The provider is looked up at the press: the app may replace it after this object starts.
  if (btnClose) {
    btnClose->onClick.AddListener([this] {
      if (qv::LocalAdMediation* provider = Provider()) provider->Close();
      Refresh();
    });
  }
  if (btnVideo) {
    btnVideo->onClick.AddListener([] {
      if (qv::LocalAdMediation* provider = Provider()) provider->Click();
    });
  }
}

void SponsoredVideoOverlay::LateUpdate() { Refresh(); }

void SponsoredVideoOverlay::Refresh() {
  qv::LocalAdMediation* provider = Provider();
  const bool showing = provider && provider->IsShowing();
  // Runs every frame, so the object is switched only when its state differs.
  if (container && container->activeSelf() != showing) container->SetActive(showing);
  if (!showing) return;
  const float secondsLeft = provider->SecondsLeft();
  // 4.2 s left shows 5, and 0 appears only when no time is left.
  if (txtCountDown) txtCountDown->text = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
  if (imgProgress) {
    const float length = provider->Settings().videoSeconds;
    // With 12 s left of 30 the fill is 0.6; a length of 0 counts as fully played.
    imgProgress->fillAmount = length > 0 ? 1 - secondsLeft / length : 1;
  }
  if (btnClose) {
    const bool allowed = provider->CloseAllowed();
    if (btnClose->gameObject().activeSelf() != allowed) btnClose->gameObject().SetActive(allowed);
  }
}

}  // namespace quorvix
