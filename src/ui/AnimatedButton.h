#pragma once
// A button that squeezes while pressed, pops when released and answers a click a moment later,
// so the pop is seen before whatever the click opens.
#include "platform/engine/Component.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerPressHandler.h"
#include "platform/ui/UiEvent.h"

namespace quorvix {

class AnimatedButton : public qv::Component, public qv::PointerPressHandler, public qv::PointerClickHandler {
 public:
  static constexpr float kClickDelaySeconds = 0.1f;

  void OnPointerDown(const qv::PointerEvent& event) override;
  void OnPointerUp(const qv::PointerEvent& event) override;
  void OnPointerClick(const qv::PointerEvent& event) override;

  bool interactable = true;
  bool isPopupAtStart = false;
  bool hasSound = true;
  float maxSize = 1.1f;
  float minSize = 0.9f;
  float duration = 0.1f;  // seconds per scale step
  qv::UiEvent<> m_OnClick;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void Pop();
};

}  // namespace quorvix
