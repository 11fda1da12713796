#pragma once
// The frame of the four race brains: after "GO!" and the bot's own reaction delay, head for the
// controller's destination (the next one once within 2.5 units), jump when the controller asks, and
// run straight on past the finish until the brain's object retires.
#include "characters/AICharacterInputs.h"
#include "characters/BaseAIController.h"
#include "platform/engine/GameObject.h"

namespace quorvix {

class RaceSteering {
 public:
  static constexpr float kArrivedSqr = 6.25f;      // horizontal, squared
  static constexpr float kRunOutPastFinish = 4;    // z beyond the finish where a finished bot retires
  static constexpr float kMaxReactionSeconds = 1;

  // Counts the bot's time since the round started; false until its reaction delay has passed.
  static bool Reacting(float& timer, float randTime);
  static void Steer(BaseAIController& character, AICharacterInputs& inputs, qv::Vec3& currentDirection,
                    float lastposZ, qv::GameObject& brain);
  // The first destination when the controller is enabled; false when it is not yet (on the first
  // activation the brain on the root is enabled before the controller below it).
  static bool AskFirstDestination(BaseAIController& character);
  static float FinishRunOutZ();
};

}  // namespace quorvix
