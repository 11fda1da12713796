/*
 * Applies rotation unscaled in each FixedUpdate, so the physics step length sets the speed.
 */
#include "ui/Rotator.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"

namespace quorvix {

QV_COMPONENT(Rotator, fields.Add("rotation", &Rotator::rotation));

void Rotator::FixedUpdate() { transform().Rotate(rotation); }

}  // namespace quorvix
