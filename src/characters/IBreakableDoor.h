#pragma once
// A door a running character may break through. The player's controller asks the door it runs
// into; the doors themselves belong to the round that builds them.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace qv {
class Rigidbody;
}

namespace quorvix {

class IBreakableDoor : public qv::Component {
 public:
  // The layer a door piece is moved to once a character's contact with it has been handled.
  static constexpr int kHandledLayer = 8;

  // Records the door's solidity on the first contact, from `position`, the character that touched
  // it; true when the door cannot be broken. `test` is the touched piece's body (unused).
  virtual bool TryBreak(qv::Vec3 position, qv::Rigidbody* test) = 0;
};

}  // namespace quorvix
