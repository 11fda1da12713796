#pragma once
// The full-screen cover shown while a rewarded video loads. Its close button appears after 7 s of
// real time, so a video that never answers cannot trap the player (even with game time stopped).
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Singleton.h"

namespace qv {
class Button;
}  // namespace qv

namespace quorvix {

class WaitLoadingAdsScreen : public qv::Singleton<WaitLoadingAdsScreen> {
 public:
  static constexpr float kCloseButtonDelay = 7;  // real seconds

  void Show();
  void Close();
  bool IsShowing() const;

  qv::Ref<qv::GameObject> container;
  qv::Ref<qv::Button> btnClose;

 protected:
  void Start() override;

 private:
  qv::Routine RevealCloseButton();

  qv::RoutineId pendingReveal = 0;
};

}  // namespace quorvix
