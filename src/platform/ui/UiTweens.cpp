/*
 * Starts tweens on interface properties by handing the tween service a getter, a setter, an end
 * value and a duration. The getter and setter capture a raw pointer to the component, so the
 * SetTarget call on each tween is what ties it to that component's life.
 */
#include "platform/ui/UiTweens.h"

#include "platform/tween/TweenService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace qv {

Tween UiTweens::AnchorPos(RectTransform& rect, Vec2 end, float duration) {
  RectTransform* target = &rect;
  return TweenService::Get()
      .To([target] { return target->anchoredPosition; }, [target](Vec2 value) { target->anchoredPosition = value; },
          end, duration)
      .SetTarget(rect);
}

Tween UiTweens::ColorTo(Graphic& graphic, Color end, float duration) {
  Graphic* target = &graphic;
  return TweenService::Get()
      .ColorTo([target] { return target->color; }, [target](Color value) { target->color = value; }, end, duration)
      .SetTarget(graphic);
}

Tween UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
  Graphic* target = &graphic;
  return TweenService::Get()
      .Fade([target] { return target->color; }, [target](Color value) { target->color = value; }, alpha, duration)
      .SetTarget(graphic);
}

// The group's alpha is a number of its own, not part of a colour, so the plain float tween serves.
Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* target = &group;
  return TweenService::Get()
      .To([target] { return target->alpha; }, [target](float value) { target->alpha = value; }, alpha, duration)
      .SetTarget(group);
}

}  // namespace qv
