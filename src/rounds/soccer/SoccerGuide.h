#pragma once
// What the Soccer round tells the player's side: nothing holds the player still, and the spot to
// run to is the nearer ball's, as a bot of the player's side would play it: round the ball while
// in front of it, then through it towards the pit the side attacks, stopping at the pit's lip.
#include <optional>

#include "characters/ExamplePlayer.h"
#include "characters/RoundGuide.h"
#include "platform/engine/Object.h"

namespace quorvix {

class SoccerGuide : public RoundGuide {
 public:
  static constexpr float kFollowThrough = 3;  // units past the ball, towards the pit attacked
  static constexpr float kLipMargin = 1;      // units kept inside the pitch's end lines

  bool HoldsPlayerStill() const override { return false; }
  std::optional<qv::Vec3> SafeSpot(qv::Vec3 from) const override;

 protected:
  void Start() override;

 private:
  qv::Ref<ExamplePlayer> player_;
};

}  // namespace quorvix
