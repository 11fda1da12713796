/*
 * Fills in door and block targets; a door starts as not solid and not yet hit, and
 * SetDoorProperties later records both facts in one call.
 */
#include "characters/destination/Destination.h"

namespace quorvix {

Destination::Destination(bool isDoorDash, qv::MeshRenderer* renderer) : IsDoorDash(isDoorDash), MeshRenderer(renderer) {
  if (isDoorDash) {
    isSolid = false;
    HasCollied = false;
  }
}

Destination::Destination(qv::MeshRenderer* renderer, bool isBlankBlock)
    : isBlankBlock(isBlankBlock), MeshRenderer(renderer) {}

void Destination::SetDoorProperties(bool isSolid) {
  HasCollied = true;
  this->isSolid = isSolid;
}

}  // namespace quorvix
