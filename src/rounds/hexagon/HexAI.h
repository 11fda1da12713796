#pragma once
// The Hexagon bot's brain: after a short reaction time it runs on towards the cell its controller
// aims at, asks for the next cell once there and jumps when the controller wants to clear a fallen
// cell, at most once a second. Before stepping on to a neighbouring cell it waits a moment, as a
// careful player does: every touch sinks a cell, so the floor lasts the longer the slower it is
// crossed. Some bots are more careful than others, so the crowd does not sink floor after floor
// together. A bot that gains no ground while it runs (held up by another over a hole, or standing on
// heads) jumps.
#include "characters/AICharacterInputs.h"
#include "characters/BaseAI.h"
#include "characters/StuckWatch.h"
#include "platform/engine/Object.h"
#include "rounds/hexagon/HexagonAIController.h"

namespace quorvix {

class HexAI : public BaseAI {
 public:
  static constexpr float kMaxReactionSeconds = 1;
  static constexpr float kJumpPauseSeconds = 1;
  static constexpr float kArrivedSqr = 1.69f;  // the cell radius, squared
  // Waits on a reached cell, inside the 1.2 s it holds after the first touch: a hasty bot up to
  // the shortest pause, a careful one up to the longest.
  static constexpr float kMinStepPause = 0.2f;
  static constexpr float kMaxStepPause = 0.8f;
  static constexpr float kNeighbourReach = 2.6f;  // centre to centre of neighbouring small cells, and some

  qv::Ref<HexagonAIController> Characters;
  qv::Vec3 currentDirection{0};
  AICharacterInputs inputs;
  float waitTime = 0;  // game time
  float timer = 0;
  float randTime = 0;
  float pauseUntil = 0;  // game time before which the bot stands on its cell
  float care = 0;        // 0 for the hastiest bot, 1 for the most careful
  StuckWatch stuck{1, 1.5f};  // a running bot that gains no unit in 1.5 s jumps

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
};

}  // namespace quorvix
