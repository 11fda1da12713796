/*
 * Sets the starting angle once, then adds a small turn each frame. Both steps use the same
 * `space`, so the start angle and the axis are read in the same frame of reference.
 */
#include "characters/obstacles/ObjectRotateAroundAxis.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"

namespace qv {

QV_ENUM(Space, {"Self", Space::Self}, {"World", Space::World});

}  // namespace qv

namespace quorvix {

QV_COMPONENT(ObjectRotateAroundAxis, fields.Add("beginAngle", &ObjectRotateAroundAxis::beginAngle)
                                         .Add("axis", &ObjectRotateAroundAxis::axis)
                                         .Add("speed", &ObjectRotateAroundAxis::speed)
                                         .Add("space", &ObjectRotateAroundAxis::space));

void ObjectRotateAroundAxis::Start() {
  if (space == qv::Space::Self) {
    transform().SetLocalEulerAngles(beginAngle);
  } else {
    transform().SetEulerAngles(beginAngle);
  }
}

void ObjectRotateAroundAxis::Update() { transform().Rotate(axis, speed * qv::Time::DeltaTime(), space); }

}  // namespace quorvix
