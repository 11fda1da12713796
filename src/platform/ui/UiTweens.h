#pragma once
// Interface tweens through the world's TweenService: anchored positions, colours and alphas. Each
// is bound to the component it changes, so it ends silently if that component goes away.
//
//   UiTweens::Fade(popupGroup, 0.2f, 0.55f).SetRealTime();
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/tween/Tween.h"

namespace qv {

class CanvasGroup;
class Graphic;
class RectTransform;

class UiTweens {
 public:
  static Tween AnchorPos(RectTransform& rect, Vec2 end, float duration);
  static Tween ColorTo(Graphic& graphic, Color end, float duration);
  static Tween Fade(Graphic& graphic, float alpha, float duration);
  static Tween Fade(CanvasGroup& group, float alpha, float duration);
};

}  // namespace qv
