#pragma once
// The Memory Matching bot's brain: it strolls about the board while the pictures show, runs to its
// chosen tile once the question comes and stands still while the result shows; now and then it
// stops as if to think.
#include "characters/AICharacterInputs.h"
#include "characters/BaseAI.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "rounds/memory/MemoryMatchingAIController.h"

namespace quorvix {

class MemoryMatchingAI : public BaseAI {
 public:
  static constexpr float kFaceMargin = 1;    // units kept inside a tile's square while strolling
  static constexpr float kStrollHeight = 0.5f;

  qv::Ref<MemoryMatchingAIController> Characters;
  qv::Vec3 currentDirection{0};
  qv::Vec3 moveVector{0};
  AICharacterInputs inputs;
  float timer = 0;
  float randIdleTime = 0;
  qv::Ref<MemoryMatchingManager> memoryMatchingManager;
  int currentTurn = -1;
  qv::Vec3 patrolPos{0};
  float waitTime = 0;  // game time before which no jump is taken

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  qv::Routine Patrol();
};

}  // namespace quorvix
