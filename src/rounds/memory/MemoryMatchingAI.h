#pragma once
// The Memory Matching bot's brain: it strolls about the board while the pictures show, runs to its
// chosen place on a tile once the question comes and stands there while the result shows; now and
// then it stops as if to think.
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
  static constexpr float kArrivedRadius = 0.35f;  // horizontal units from its spot within which a bot stands
  static constexpr float kStuckDistance = 1;      // units a walking bot must gain
  static constexpr float kStuckSeconds = 2;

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
  qv::Vec3 stuckFrom{0};
  float stuckSince = 0;  // game time

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  qv::Routine Patrol();
  void PickStrollPoint();
  bool Strolling() const;
  // True once the walking bot has gained less than kStuckDistance for kStuckSeconds.
  bool Stuck(qv::Vec3 position, float now);
};

}  // namespace quorvix
