#pragma once
// An on/off control. Its graphic (the check mark) shows while it is on. In a group, turning one
// on turns the others off, and unless the group allows it, clicking the one that is on leaves
// it on.
#include "platform/engine/Object.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace qv {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void LateUpdate() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
};

}  // namespace qv
