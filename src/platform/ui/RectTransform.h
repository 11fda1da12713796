#pragma once
// Places an interface element inside its parent's rectangle: the anchors pick a box as fractions
// of the parent (equal anchors make a point), sizeDelta is added to the box's size, and the pivot
// (a fraction of the element's own size) sits at the anchors' reference point plus
// anchoredPosition. The object's Transform supplies the hierarchy and the local scale (about the
// pivot); its position and rotation do not take part in layout. Units are the canvas's
// (reference pixels); computed screen values are pixels, origin bottom-left, y up.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/Rect.h"

namespace qv {

class GameObject;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // The object's RectTransform, added when it has none.
  static RectTransform& Of(GameObject& object);

  // Fills the parent: anchors at its corners, no size difference, centred on it.
  void StretchToParent();

  // Where the element lies on screen: its pivot, pixels per own unit, and its own rectangle
  // relative to the pivot in own units.
  struct Placement {
    Vec2 screenPivot{0};
    Vec2 scale{1};
    Rect local{};
  };
  Placement ComputePlacement() const;
  Rect LocalRect() const { return ComputePlacement().local; }
  Rect ScreenRect() const;
  Vec2 ScreenToLocal(Vec2 screenPoint) const;  // relative to the pivot, own units
  RectTransform* ParentRect() const;           // the nearest ancestor's, or null
};

}  // namespace qv
