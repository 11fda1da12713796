/*
 * Turns one pointer, or the keyboard when none holds the stick, into axes within the unit circle.
 * A press stores its pointer id, drags from that id update pointerAxes_ through Follow, and its
 * release or a disable clears both. LateUpdate places the knob from axes(), so the picture and the
 * value game code reads share one source.
 */
#include "platform/ui/Joystick.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace qv {

using JoystickMode = Joystick::Mode;
QV_ENUM(JoystickMode, {"Fixed", JoystickMode::Fixed}, {"Floating", JoystickMode::Floating});
QV_COMPONENT(Joystick, fields.Add("mode", &Joystick::mode)
                           .Add("background", &Joystick::background)
                           .Add("handle", &Joystick::handle)
                           .Add("radius", &Joystick::radius));

namespace {

Vec2 InsideUnitCircle(Vec2 v) {
  float length = glm::length(v);
  // Only longer vectors are shortened: two keys giving (1, 1) become about (0.71, 0.71), while a
  // half push of (0.5, 0) keeps its strength.
  return length > 1 ? v / length : v;
}

}  // namespace

Vec2 Joystick::axes() const {
  if (!isActiveAndEnabled()) return Vec2{0};  // a hidden stick drives nothing, keys included
  if (isHeld()) return pointerAxes_;
  const UiSystem* system = world().GetSystem<UiSystem>();
  if (system && system->IsEditingText()) return Vec2{0};  // the keys are typing
  return InsideUnitCircle({Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")});
}

float Joystick::GetAxis(std::string_view axis) const {
  if (axis == "Horizontal") return axes().x;
  if (axis == "Vertical") return axes().y;
  return 0;
}

void Joystick::OnPointerDown(const PointerEvent& event) {
  // The first pointer keeps the stick; a second finger landing in the area is ignored until the
  // first lets go.
  if (isHeld() || !background) return;
  pointerId_ = event.pointerId;
  if (mode == Mode::Floating) {
    // Saved before the ring moves, for Release to put it back.
    restPosition_ = background->anchoredPosition;
    // Own units to the parent's: the ring's local scale.
    Vec2 offset = background->ScreenToLocal(event.position) - background->LocalRect().center();
    // The offset is in the ring's own units but anchoredPosition is in its parent's: at a local
    // scale of 2, an offset of 10 moves the ring by 20.
    Vec3 scale = background->transform().localScale();
    background->anchoredPosition += offset * Vec2{scale.x, scale.y};
  }
  Follow(event.position);
}

void Joystick::OnDrag(const PointerEvent& event) {
  if (event.pointerId == pointerId_) Follow(event.position);
}

void Joystick::OnPointerUp(const PointerEvent& event) {
  if (event.pointerId == pointerId_) Release();
}

void Joystick::OnDisable() { Release(); }

void Joystick::Follow(Vec2 screenPoint) {
  if (!background || radius <= 0) return;
  Vec2 offset = background->ScreenToLocal(screenPoint) - background->LocalRect().center();
  // With radius 100, a thumb 50 units right of the centre gives (0.5, 0), and one 300 units right
  // gives (1, 0).
  pointerAxes_ = InsideUnitCircle(offset / radius);
}

void Joystick::Release() {
  pointerId_ = kNoPointer;
  pointerAxes_ = Vec2{0};
  if (mode == Mode::Floating && background) background->anchoredPosition = restPosition_;
}

// The knob shows whatever drives the axes, the keyboard included.
void Joystick::LateUpdate() {
  if (handle) handle->anchoredPosition = axes() * radius;
}

}  // namespace qv
