#pragma once
// What a round tells the player's side: when it holds the player's input (the joystick's axes read
// zero and no jump is sent; a pending one waits), where a character is best placed right now (safe
// ground to stand on, the spot to play a ball from, an opening in a coming wall), which the
// autopilot walks to as a player who knew the round would, and what low obstacle is coming that it
// must jump. The player's input and the autopilot look for one in the scene; a round with a guide
// is played by it, not as a course.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace quorvix {

class RoundGuide : public qv::Component {
 public:
  virtual bool HoldsPlayerStill() const = 0;
  // None while nowhere in particular is safer than anywhere else.
  virtual std::optional<qv::Vec3> SafeSpot(qv::Vec3 from) const = 0;
  // Metres from the safe spot within which a character counts as on it.
  virtual float SpotRadius() const { return 2; }

  // A low obstacle coming at a character standing at `from`, to be jumped: seconds until its
  // middle is over the character's axis, the speed it comes at, half its depth along its way and
  // the height of its top.
  struct Hurdle {
    float seconds = 0;
    float closingSpeed = 0;
    float halfDepth = 0;
    float top = 0;
  };
  // None in rounds without such obstacles, or while none is coming.
  virtual std::optional<Hurdle> NextHurdle(qv::Vec3) const { return std::nullopt; }
};

}  // namespace quorvix
