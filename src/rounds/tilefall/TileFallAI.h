#pragma once
// The Tile Fall bot's brain: it walks from tile to tile towards the finish, pauses now and then as
// if to think and often before a tile nobody has tried, hops at random, and once over the line runs
// on and leaves the floor.
#include "characters/AICharacterInputs.h"
#include "characters/BaseAI.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "rounds/tilefall/TileFallAIController.h"

namespace quorvix {

class TileFallAI : public BaseAI {
 public:
  static constexpr float kFirstDestinationDelay = 0.1f;
  static constexpr float kBeyondFinish = 4;  // units past the finish at which it leaves
  static constexpr float kArrivedSqr = 1;
  static constexpr int kHesitatePercent = 50;  // chance of a pause before an untried tile
  static constexpr float kMinHesitateSeconds = 0.3f;
  static constexpr float kMaxHesitateSeconds = 1;

  qv::Ref<TileFallAIController> Characters;
  qv::Vec3 currentDirection{0};
  AICharacterInputs inputs;
  bool Starting = false;
  float lastposZ = 0;
  float timer = 0;
  float randIdleTime = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  qv::Routine IdlePauses();
  qv::Routine RandomJumps();
};

}  // namespace quorvix
