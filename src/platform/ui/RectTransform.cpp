/*
 * Turns anchors, pivot and size into a screen placement by asking the nearest parent rectangle for
 * its placement first, up to a canvas or to an element with no rectangle above it. Nothing is
 * cached, so each query reflects the current fields at the cost of a walk up the hierarchy.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"

namespace qv {

QV_COMPONENT(RectTransform, fields.Add("anchorMin", &RectTransform::anchorMin)
                                .Add("anchorMax", &RectTransform::anchorMax)
                                .Add("pivot", &RectTransform::pivot)
                                .Add("anchoredPosition", &RectTransform::anchoredPosition)
                                .Add("sizeDelta", &RectTransform::sizeDelta));
// A mask is only a marker the interface system finds, so it registers with the rectangle it clips to.
QV_COMPONENT(RectMask);

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
  return object.AddComponent<RectTransform>();
}

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

RectTransform* RectTransform::ParentRect() const {
  // Ancestors without a RectTransform are passed over, so their Transform scale does not enter the
  // placement either.
  for (Transform* ancestor = transform().parent(); ancestor; ancestor = ancestor->parent()) {
    if (auto* rect = ancestor->gameObject().GetComponent<RectTransform>()) return rect;
  }
  return nullptr;
}

RectTransform::Placement RectTransform::ComputePlacement() const {
  // A canvas root covers the whole screen whatever its own fields say.
  if (const auto* canvas = GetComponent<Canvas>()) {
    float scale = canvas->ScaleFactor();
    return {Vec2{0}, Vec2{scale}, Rect{Vec2{0}, canvas->CanvasSize()}};
  }
  Placement parent;
  if (const RectTransform* parentRect = ParentRect()) parent = parentRect->ComputePlacement();

  // With a parent 200 wide and its pivot in the middle, local.min.x is -100; anchors 0 and 1 give
  // -100 and 100, and a sizeDelta of -20 makes the size 180.
  Vec2 anchorLow = parent.local.min + parent.local.size * anchorMin;
  Vec2 anchorHigh = parent.local.min + parent.local.size * anchorMax;
  Vec2 size = anchorHigh - anchorLow + sizeDelta;
  Vec2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;

  Vec3 localScale = transform().localScale();
  Placement placement;
  // Only the parent's scale moves the pivot; the element's own scale affects what lies around it.
  placement.screenPivot = parent.screenPivot + parent.scale * pivotInParent;
  placement.scale = parent.scale * Vec2{localScale.x, localScale.y};
  placement.local = {-size * pivot, size};
  return placement;
}

Rect RectTransform::ScreenRect() const {
  Placement placement = ComputePlacement();
  Vec2 a = placement.screenPivot + placement.local.min * placement.scale;
  Vec2 b = placement.screenPivot + placement.local.max() * placement.scale;
  // A negative scale swaps the corners, so they are sorted to keep the size from going negative.
  Vec2 low = glm::min(a, b);
  return {low, glm::max(a, b) - low};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const {
  Placement placement = ComputePlacement();
  Vec2 scale = placement.scale;
  // A zero scale cannot be inverted; the pivot itself is the answer then.
  if (scale.x == 0 || scale.y == 0) return Vec2{0};
  return (screenPoint - placement.screenPivot) / scale;
}

}  // namespace qv
