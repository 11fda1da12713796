#pragma once
// A pop-up panel: its dimming background fades in whenever the panel shows, and Close hides it,
// after its close animation when it has one.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qv {
class GameObject;
class Image;
}  // namespace qv

namespace quorvix {

class Popup : public qv::Component {
 public:
  using Callback = std::function<void()>;

  static constexpr float kFadeSeconds = 0.55f;
  static constexpr float kCloseSeconds = 0.5f;

  void Close();
  // Runs once the close animation is over; cleared each time the panel shows.
  void SetCallbackCompleteClosePopup(Callback callback) { callbackCompleteClosePopup = std::move(callback); }

  qv::Ref<qv::GameObject> objectWillDisable;  // unset: the popup's own object
  qv::Ref<qv::Image> imgBg;
  bool isHasCloseAnimation = false;
  bool hasSound = true;
  Callback callbackCompleteClosePopup;
  float alphaMax = 0.2f;  // the background's authored alpha replaces it at creation

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  qv::GameObject& Panel();
  qv::Routine CloseAfterAnimation();
};

}  // namespace quorvix
