#pragma once
// The full-screen shutter: two halves close over the screen, a callback runs once they meet, and
// the shutter opens again on request. Long-lived; the remote switch enableCloseScreen turns it off.
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Singleton.h"

namespace quorvix {

class CloseScreenFX : public qv::Singleton<CloseScreenFX> {
 public:
  using Callback = std::function<void()>;

  static constexpr float marginPos = 600;
  static constexpr float durationShowFX = 0.4f;
  static constexpr float timeDelayCallbackAfterShow = 0.2f;
  static constexpr float durationCloseFX = 0.3f;

  // Ignored while a show is pending; at once when the shutter is switched off remotely.
  void ShowFX(Callback callbackAfterShow);
  void CloseFx(Callback callbackAfterClose);

  qv::Ref<qv::GameObject> goElementHolder;
  qv::Ref<qv::Transform> trfGoUp;
  qv::Ref<qv::Transform> trfGoDown;

 protected:
  void Initial() override;

 private:
  void PlaceHalvesOpen();

  Callback callbackAfterShow;
  Callback callbackAfterClose;
};

}  // namespace quorvix
