#pragma once
// The race bot's brain, one for every race course: steers its controller along the course's
// destinations (see RaceSteering).
#include "characters/AICharacterInputs.h"
#include "characters/BaseAI.h"
#include "characters/race/RaceAIController.h"
#include "platform/engine/Object.h"

namespace quorvix {

class RaceAI : public BaseAI {
 public:
  qv::Ref<RaceAIController> Characters;
  qv::Vec3 currentDirection{0};
  AICharacterInputs inputs;
  bool Starting = false;
  float lastposZ = 0;  // finish z + 4
  float timer = 0;     // seconds since the round started
  float randTime = 0;  // reaction delay, 0 to 1 s

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  bool firstDestinationPending = false;  // the controller was not enabled yet when the brain was
};

}  // namespace quorvix
