#pragma once
// The see-saw bot's brain: after "GO!" and its own reaction delay it heads for the controller's
// destination (the next one once within 2.5 units), jumps when the controller asks, and runs straight
// on past the finish until it retires. Unlike the race brains it keeps running while bouncing.
#include "characters/AICharacterInputs.h"
#include "characters/BaseAI.h"
#include "characters/seesaw/SeeSawAIController.h"
#include "platform/engine/Object.h"

namespace quorvix {

class SeeSawAI : public BaseAI {
 public:
  static constexpr float kArrivedSqr = 6.25f;    // horizontal, squared
  static constexpr float kRunOutPastFinish = 4;  // z beyond the finish where a finished bot retires
  static constexpr float kMaxReactionSeconds = 1;

  qv::Ref<SeeSawAIController> Characters;
  qv::Vec3 currentDirection{0};
  AICharacterInputs inputs;
  float lastposZ = 0;  // finish z + 4
  float timer = 0;     // seconds since the round started
  float randTime = 0;  // reaction delay, 0 to 1 s
  bool stepHandling = false;
  bool ledgeHandling = false;
  bool intHandling = false;
  bool safeMove = false;
  bool Starting = false;
  bool ending = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Steer(SeeSawAIController& character);

  bool firstDestinationPending = false;  // the controller was not enabled yet when the brain was
};

}  // namespace quorvix
