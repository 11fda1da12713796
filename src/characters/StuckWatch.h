#pragma once
// Tells a bot that makes no way: it has not moved `distance` (across the ground, or up or down)
// from where the watch last started within `seconds`. Answering true starts the watch again, so
// the bot gets another try before the next answer.
#include <cmath>

#include "platform/math/Math.h"

namespace quorvix {

class StuckWatch {
 public:
  constexpr StuckWatch(float distance, float seconds) : distance(distance), seconds(seconds) {}

  void Restart(qv::Vec3 position, float now) {
    from = position;
    since = now;
  }

  bool Stuck(qv::Vec3 position, float now) {
    const float dx = position.x - from.x;
    const float dz = position.z - from.z;
    if (dx * dx + dz * dz >= distance * distance || std::abs(position.y - from.y) >= distance) {
      Restart(position, now);
      return false;
    }
    if (now - since <= seconds) return false;
    Restart(position, now);
    return true;
  }

 private:
  float distance;
  float seconds;  // game time
  qv::Vec3 from{0};
  float since = 0;
};

}  // namespace quorvix
