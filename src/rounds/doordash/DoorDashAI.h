#pragma once
// The Door Dash bot's brain: after "GO!" and its own reaction delay it heads for the controller's
// destination (the next one once within 4.3 units), jumps at most once a second when the controller
// asks, and keeps running while it bounces. A door it heads for that another character has just
// found solid turns it away at once, as a hit would.
#include "characters/AICharacterInputs.h"
#include "characters/BaseAI.h"
#include "platform/engine/Object.h"
#include "rounds/doordash/DoorDashAIController.h"

namespace quorvix {

class DoorDashAI : public BaseAI {
 public:
  static constexpr float kArrivedSqr = 18.49f;  // horizontal, squared: 4.3 units
  static constexpr float kRunOutPastFinish = 3.5f;
  static constexpr float kJumpInterval = 1;     // seconds

  qv::Ref<DoorDashAIController> Characters;
  qv::Vec3 currentDirection{0};
  AICharacterInputs inputs;
  float waitTime = 0;  // game time of the earliest next jump
  float lastposZ = 0;  // finish z + 3.5
  float timer = 0;     // seconds since the round started
  float randTime = 0;  // reaction delay, 0 to 1 s

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void NewDestination();
  bool AimedDoorFoundSolid() const;

  bool firstDestinationPending = false;  // the controller was not enabled yet when the brain was
  int aimedDoor = -1;                    // registry index of the door it runs through, -1 for none
};

}  // namespace quorvix
