/*
 * Waits out timeStartDelay, then starts a single looping rotation tween and leaves the swinging to
 * the tween service.
 */
#include "characters/obstacles/ObstacleRotateLoop.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenService.h"
#include "profile/ToolUtils.h"

namespace quorvix {

QV_COMPONENT(ObstacleRotateLoop, fields.Add("timeStartDelay", &ObstacleRotateLoop::timeStartDelay)
                                     .Add("startAngle", &ObstacleRotateLoop::startAngle)
                                     .Add("endAngle", &ObstacleRotateLoop::endAngle)
                                     .Add("timeRotate", &ObstacleRotateLoop::timeRotate)
                                     .Add("ease", &ObstacleRotateLoop::ease)
                                     .Add("animationCurve", &ObstacleRotateLoop::animationCurve));

void ObstacleRotateLoop::Start() {
  ToolUtils::DelayFunction(*this, [this] { StartSwinging(); }, timeStartDelay);
}

void ObstacleRotateLoop::StartSwinging() {
  // Set after the delay, so the object keeps its earlier rotation until then. LocalRotate is given
  // just the end angle, so the start angle must already be on the transform.
  transform().SetLocalEulerAngles(startAngle);
  qv::Tween swing = qv::TweenService::Get().LocalRotate(transform(), endAngle, timeRotate);
  if (ease == qv::Ease::Unset) {
    swing.SetCurve(animationCurve);
  } else {
    swing.SetEase(ease);
  }
  // Yoyo plays each second loop backwards, so with the default timeRotate of 3 a swing out and
  // back takes 6 s.
  swing.SetLoops(-1, qv::LoopType::Yoyo);
}

}  // namespace quorvix
