#pragma once
// Decoration: floats up and down about where it started, a slow sine on game time, so balloons,
// islands and cloud puffs drift while the lobby waits; or, standing on its feet, grows a little
// taller and slimmer and back, so a figure on show breathes.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace quorvix {

class Bobbing : public qv::Component {
 public:
  float height = 0.3f;  // world units above and below the start
  float period = 4;     // seconds for one rise and fall
  float phase = 0;      // fraction of a period, so neighbours do not move in step
  float stretch = 0;    // share of its height it grows by at the top of a breath

 protected:
  void Awake() override;
  void Update() override;

 private:
  qv::Vec3 start{0};
  qv::Vec3 startScale{1};
};

}  // namespace quorvix
