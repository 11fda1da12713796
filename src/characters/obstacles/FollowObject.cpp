/*
 * Copies the target's position onto its own transform each frame; without a target the object
 * stays where it is.
 */
#include "characters/obstacles/FollowObject.h"

#include "platform/engine/ComponentRegistry.h"

namespace quorvix {

QV_COMPONENT(FollowObject, fields.Add("target", &FollowObject::target));

void FollowObject::Update() {
  if (target) transform().SetPosition(target->position());
}

}  // namespace quorvix
