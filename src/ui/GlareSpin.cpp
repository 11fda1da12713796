/*
 * Turns its object about z by an angle scaled with frame time, so speed ignores frame rate.
 */
#include "ui/GlareSpin.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace quorvix {

QV_COMPONENT(GlareSpin);

void GlareSpin::Update() { transform().Rotate(qv::Vec3{0, 0, kDegreesPerSecond * qv::Time::DeltaTime()}); }

}  // namespace quorvix
