#pragma once
// What a round tells the player's side: when it holds the player's input (the joystick's axes read
// zero and no jump is sent; a pending one waits), and where a character is best placed right now
// (safe ground to stand on, the spot to play a ball from), which the autopilot walks to as a
// player who knew the round would. The player's input and the autopilot look for one in the scene;
// a round with a guide is played by it, not as a course.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace quorvix {

class RoundGuide : public qv::Component {
 public:
  virtual bool HoldsPlayerStill() const = 0;
  // None while nowhere in particular is safer than anywhere else.
  virtual std::optional<qv::Vec3> SafeSpot(qv::Vec3 from) const = 0;
};

}  // namespace quorvix
