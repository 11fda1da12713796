#pragma once
// A swinging obstacle: after its delay it swings between two local Euler angles, back and forth
// forever, shaped by an ease or, when the ease is Unset, by its own curve.
#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/math/Math.h"
#include "platform/tween/Ease.h"

namespace quorvix {

class ObstacleRotateLoop : public qv::Component {
 public:
  float timeStartDelay = 0;
  qv::Vec3 startAngle{0};  // local Euler degrees
  qv::Vec3 endAngle{0};
  float timeRotate = 3;
  qv::Ease ease = qv::Ease::Linear;
  qv::AnimationCurve animationCurve = qv::AnimationCurve::Linear(0, 0, 1, 1);

 protected:
  void Start() override;

 private:
  void StartSwinging();
};

}  // namespace quorvix
