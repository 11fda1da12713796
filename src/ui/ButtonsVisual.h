#pragma once
// The press feel of a plain button on the same object: it pops in when it starts, dips while
// pressed, pops on release and clicks audibly.
#include "platform/engine/Component.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerPressHandler.h"

namespace quorvix {

class ButtonsVisual : public qv::Component, public qv::PointerPressHandler, public qv::PointerClickHandler {
 public:
  void OnPointerDown(const qv::PointerEvent& event) override;
  void OnPointerUp(const qv::PointerEvent& event) override;
  void OnPointerClick(const qv::PointerEvent& event) override;

  bool DontPopAtStart = false;

 protected:
  void Start() override;

 private:
  // The button's own state: a disabled button does not move.
  bool Interactable() const;
  void Pop();
};

}  // namespace quorvix
