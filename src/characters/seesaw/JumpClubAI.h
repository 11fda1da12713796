#pragma once
// The Jump Club bot's brain: it wears the roster skin and sends no inputs, so the bot stands where it
// was spawned and moves only when a bar or another character pushes it.
#include "characters/AICharacterInputs.h"
#include "characters/seesaw/JumpClubAIController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace quorvix {

class JumpClubAI : public qv::Component {
 public:
  static constexpr float kMaxReactionSeconds = 1;
  static constexpr float kWaitSeconds = 1;

  qv::Ref<JumpClubAIController> Characters;
  qv::Vec3 currentDirection{0};
  AICharacterInputs inputs;
  float waitTime = 0;  // game time
  float timer = 0;
  float randTime = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace quorvix
