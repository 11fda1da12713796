#pragma once
// The on-screen stick. Put it on the area that catches the thumb (the left of the screen, with a
// raycast-target Image, possibly transparent); background is the ring and handle the knob inside
// it. A press in the area takes the stick: a Fixed stick stays put and the knob jumps towards the
// thumb; a Floating one first centres the ring under the thumb. The axes are the knob's offset
// over radius, inside the unit circle, and go back to 0 on release. While no pointer holds it the
// keyboard (WASD, arrows) drives the same axes, limited to the unit circle as well. A stick that is
// switched off reads 0.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerPressHandler.h"
#include "platform/ui/RectTransform.h"

namespace qv {

class Joystick : public Component, public PointerPressHandler, public DragHandler {
 public:
  enum class Mode { Fixed, Floating };

  Mode mode = Mode::Fixed;
  Ref<RectTransform> background;
  Ref<RectTransform> handle;  // a child of background, anchored at its centre
  float radius = 100;         // the knob's travel, background units

  Vec2 axes() const;
  float GetAxis(std::string_view axis) const;  // "Horizontal" or "Vertical"; 0 for other names
  bool isHeld() const { return pointerId_ != kNoPointer; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  bool UsesDragThreshold() const override { return false; }

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  static constexpr int kNoPointer = -2;  // the mouse is -1, fingers from 0
  void Follow(Vec2 screenPoint);
  void Release();

  int pointerId_ = kNoPointer;
  Vec2 pointerAxes_{0};
  Vec2 restPosition_{0};
};

}  // namespace qv
