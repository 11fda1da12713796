#pragma once
// The Statues bot's brain: runs for the course's destinations while it believes the light is
// green and stands still when it believes it is red. Each signal reaches it with its own delay.
#include "characters/AICharacterInputs.h"
#include "characters/BaseAI.h"
#include "platform/engine/Object.h"
#include "rounds/statues/StatuesGameAIController.h"

namespace quorvix {

class StatuesGameAI : public BaseAI {
 public:
  static constexpr float kRunOutPastFinish = 4;

  qv::Ref<StatuesGameAIController> characterController;
  qv::Vec3 currentDirection{0};
  AICharacterInputs inputs;
  bool Starting = true;
  float lastposZ = 0;  // finish z + 4
  float timer = 0;     // seconds since the round started
  float randTime = 0;  // reaction delay, 0 to 1 s
  bool isGreenLight = true;
  float distanceMoveInRedLight = 0;
  qv::Vec3 lastPosInRedLight{0};
  bool isShot = false;

  // After `delay` seconds (at once when it is not positive) the bot believes the light is green, or red.
  void StartGreenLine(float delay);
  void StartRedLight(float delay);
  void ResetDistanceMoveInRedLight();
  // Adds the way since the last call and returns the distance since the reset.
  float GetDistanceMoveInRedLight();
  // Shot: out of the round and off the roster.
  void OnDead();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void BelieveGreen(bool green, float delay);

  bool firstDestinationPending = false;  // the controller was not enabled yet when the brain was
};

}  // namespace quorvix
