#pragma once
// The Memory Matching bot's brain: it strolls about the board while the pictures show, runs to its
// chosen place on a tile once the question comes and stands there while the result shows; now and
// then it stops as if to think.
#include "characters/AICharacterInputs.h"
#include "characters/BaseAI.h"
#include "characters/StuckWatch.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "rounds/memory/MemoryMatchingAIController.h"

namespace quorvix {

class MemoryMatchingAI : public BaseAI {
 public:
  static constexpr float kFaceMargin = 1;    // units kept inside a tile's square while strolling
  static constexpr float kStrollHeight = 0.5f;
  static constexpr float kArrivedRadius = 0.35f;  // horizontal units from its spot within which a bot stands
  // Units inside its answer tile's edge a bot's middle must be to stand on it: its feet on the face.
  static constexpr float kAnswerMargin = 0.8f;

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
  StuckWatch stuck{1, 2};  // a bot that gains no unit in 2 s strolls elsewhere or jumps

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  qv::Routine Patrol();
  void PickStrollPoint();
  bool Strolling() const;
  static bool WellOn(const MemoryTile* tile, qv::Vec3 position);
};

}  // namespace quorvix
