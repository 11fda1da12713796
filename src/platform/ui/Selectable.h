#pragma once
// Base of the pressable controls: whether they take input, and the tint of their graphic for
// the normal, hovered (the mouse over it), pressed and disabled states.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerPressHandler.h"

namespace qv {

class Selectable : public Component, public PointerPressHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // unset: the Graphic on the same object
  Color normalColor = colors::white;
  Color highlightedColor = Color::Rgb255(228, 228, 228);
  Color pressedColor = Color::Rgb255(200, 200, 200);
  Color disabledColor = Color::Rgb255(200, 200, 200, 128);

  // Interactable itself, active and enabled, and no canvas group above turns interaction off.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  // Focus given by the UiSystem; a press anywhere else takes it away.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Graphic* TintTarget() const;
  void ApplyTint();

  bool pressed_ = false;
};

}  // namespace qv
