#pragma once
// A ball that characters push by running into it. The player's controller tells the ball it ran
// into; the ball itself belongs to the round that plays with it.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace qv {
class GameObject;
}

namespace quorvix {

class KickableBall : public qv::Component {
 public:
  // `goHit` is the toucher's object (the player's input object, a bot's brain object) playing for
  // team `teamId`; `hitNormal` is the ball's surface normal at `hitPoint`, facing the toucher.
  virtual void OnHit(qv::GameObject& goHit, qv::Vec3 hitNormal, qv::Vec3 hitPoint, int teamId) = 0;
};

}  // namespace quorvix
