#pragma once
// What the arena rounds' bot controllers share: no checkpoint and no respawn, so a bot that falls
// below the round's fall height, or that the round strikes out, is placed, out of the match and
// gone; and jumps that come one at a time when the round's rules raise them.
#include "characters/BaseAIController.h"
#include "platform/physics/Collider.h"

namespace quorvix {

class ArenaRules {
 public:
  // Placed and out of the match; inactive, the character's motor stops, so it is reported once.
  static void Eliminate(BaseAIController& bot);
  // Eliminates the bot once the motor starts a step below its yRespawnCheck.
  static void FallOut(BaseAIController& bot);
  // True once after `forceJump` was raised.
  static bool TakeJump(bool& forceJump);
  // Running into another bot raises `forceJump` with `percent` chance in a hundred.
  static void JumpOnBumpingBot(const qv::Collider& collider, const qv::Component& bot, int percent, bool& forceJump);
};

}  // namespace quorvix
