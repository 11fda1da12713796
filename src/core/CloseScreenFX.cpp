/*
 * Slides two halves from 600 units above and below to the middle of the screen, then runs the
 * caller's callback after a short pause. ShowFX starts this, and CloseFx puts the halves back and
 * hides them in the same call, without a tween.
 */
#include "core/CloseScreenFX.h"

#include "core/PlayerDataManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/TweenService.h"
#include "profile/ToolUtils.h"

namespace quorvix {

QV_COMPONENT(CloseScreenFX, fields.Add("goElementHolder", &CloseScreenFX::goElementHolder)
                                .Add("trfGoUp", &CloseScreenFX::trfGoUp)
                                .Add("trfGoDown", &CloseScreenFX::trfGoDown));

void CloseScreenFX::Initial() {
  if (goElementHolder) goElementHolder->SetActive(false);
}

void CloseScreenFX::PlaceHalvesOpen() {
  if (trfGoUp) trfGoUp->SetLocalPosition({0, marginPos, 0});
  if (trfGoDown) trfGoDown->SetLocalPosition({0, -marginPos, 0});
}

void CloseScreenFX::ShowFX(Callback callback) {
  if (callbackAfterShow) return;
  PlayerDataManager* roster = PlayerDataManager::Instance();
  if (!roster || !roster->enableCloseScreen) {
    if (callback) callback();
    return;
  }
  // A stored callback doubles as the mark of a pending show, so a null one is replaced by an empty
  // function.
  callbackAfterShow = callback ? std::move(callback) : Callback([] {});
  PlaceHalvesOpen();
  if (goElementHolder) goElementHolder->SetActive(true);
  qv::TweenService& tweens = qv::TweenService::Get();
  auto runAfterShow = [this] {
    ToolUtils::DelayFunction(
        *this,
        [this] {
          // Moved out and cleared before it runs, so the callback may itself call ShowFX.
          Callback pending = std::move(callbackAfterShow);
          callbackAfterShow = nullptr;
          if (pending) pending();
        },
        timeDelayCallbackAfterShow);
  };
  if (trfGoUp) tweens.LocalMoveY(*trfGoUp, 0, durationShowFX).SetEase(qv::Ease::OutQuad);
  if (trfGoDown) {
    tweens.LocalMoveY(*trfGoDown, 0, durationShowFX).SetEase(qv::Ease::OutQuad).OnComplete(runAfterShow);
  } else {
    // Without the lower half a timer of the same 0.4 s stands in, so the callback still comes at
    // about 0.6 s.
    tweens.DelayedCall(durationShowFX, runAfterShow);
  }
}

void CloseScreenFX::CloseFx(Callback callback) {
  callbackAfterClose = std::move(callback);
  PlaceHalvesOpen();
  if (goElementHolder) goElementHolder->SetActive(false);
  Callback pending = std::move(callbackAfterClose);
  callbackAfterClose = nullptr;
  if (pending) pending();
}

}  // namespace quorvix
