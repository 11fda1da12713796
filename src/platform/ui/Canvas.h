#pragma once
// The root of an interface tree. Layout is authored at the reference resolution and scaled to the
// screen by matching the height: a landscape phone of any proportions shows the same vertical layout,
// and wider screens get more room at the sides (anchor edge widgets to the edges).
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace qv {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1920, 1080};
  int sortingOrder = 0;  // canvases draw in ascending order, later ones on top
  bool keyboardNavigation = true;  // Tab, the arrows and Return reach its elements

  Vec2 ScreenSize() const;   // pixels, from the world's UiSystem (the reference resolution without one)
  float ScaleFactor() const;  // screen pixels per canvas unit
  Vec2 CanvasSize() const;   // the screen in canvas units: the reference height, the width as it falls

 protected:
  void Awake() override;  // gives the object the RectTransform its children lay out in
};

}  // namespace qv
