/*
 * Derives the canvas scale from height alone: pixels per canvas unit come from the two heights,
 * and the screen divided by that gives the canvas size.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace qv {

QV_COMPONENT(
    Canvas, fields.Add("referenceResolution", &Canvas::referenceResolution).Add("sortingOrder", &Canvas::sortingOrder)
                .Add("keyboardNavigation", &Canvas::keyboardNavigation));

void Canvas::Awake() { RectTransform::Of(gameObject()); }

Vec2 Canvas::ScreenSize() const {
  if (const UiSystem* system = world().GetSystem<UiSystem>()) return system->screenSize();
  return referenceResolution;
}

float Canvas::ScaleFactor() const {
  return referenceResolution.y > 0 ? ScreenSize().y / referenceResolution.y : 1.f;
}

Vec2 Canvas::CanvasSize() const {
  float scale = ScaleFactor();
  // A 1600 by 720 screen with a reference height of 1080 has scale 2/3, giving a canvas of 2400 by
  // 1080.
  return scale > 0 ? ScreenSize() / scale : referenceResolution;
}

}  // namespace qv
