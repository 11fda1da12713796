#pragma once
// The Block Party bot's brain: after "GO!" and its own reaction delay it strolls about the field
// while the next wall is still low (below a height of its own, so some see it sooner than others),
// then runs for the lane of the opening it chose and moves up and down it until the wall is close;
// then it stands ready, jumps on the spot when a low block it chose is about to reach it, and
// picks the next wall's opening once this one has passed.
#include "characters/AICharacterInputs.h"
#include "characters/BaseAI.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/math/Bounds.h"
#include "rounds/blockparty/BlockPartyAIController.h"

namespace quorvix {

class BPAI : public BaseAI {
 public:
  static constexpr float kPassedReach = 2;       // z behind the bot within which a passed block is let go
  static constexpr float kPatrolInset = 5;       // units from the field's edges where it strolls
  static constexpr float kPatrolHeight = 1.5f;
  static constexpr float kPatrolSeconds = 3;
  static constexpr float kLowestPerceived = -1.25f;
  static constexpr float kAtSpot = 1;            // units from its spot in the lane at which it moves on
  static constexpr float kLaneDepthShare = 0.8f;  // of the field's depth about its middle where spots lie
  static constexpr float kClearOfWall = 3;        // units a spot keeps in front of the coming wall
  static constexpr float kInLane = 0.6f;          // units across from its lane within which it is in it
  static constexpr float kBraceReach = 6;         // z ahead within which a coming wall finds it standing ready

  qv::Ref<BlockPartyAIController> Characters;
  qv::Vec3 currentDirection{0};
  AICharacterInputs inputs;
  float timer = 0;     // seconds since the round started
  float randTime = 0;  // reaction delay, 0 to 1 s
  qv::Vec3 patrolPos{0};
  qv::Bounds startGround;
  float PerceiveHeight = 0;  // a wall is seen once its block rises above this

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void DrawPatrolPos();
  void ShuffleAlongLane(BlockPartyAIController& character, qv::Vec3 position) const;
  qv::Routine Patrol();

  bool firstDestinationPending = false;  // the controller was not enabled yet when the brain was
};

}  // namespace quorvix
