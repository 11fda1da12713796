#pragma once
// Ground that reacts when a character stands on it: hexagon cells that fall, tiles that drop or
// prove solid. The round's component sits on the touched collider's object or one of its parents;
// the characters' controllers know only this face of it.
#include "platform/engine/Component.h"

namespace qv {
class Collider;
}

namespace quorvix {

class SteppedGround : public qv::Component {
 public:
  // Called on every ground contact outside the round's starting phase; repeats are for the
  // ground to ignore.
  virtual void OnSteppedOn(qv::Collider& collider) = 0;
  // Whether this bit of ground has not been set off yet: safe to step on for a while.
  virtual bool Intact(const qv::Collider& collider) = 0;
};

}  // namespace quorvix
