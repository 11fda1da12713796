#pragma once
// The Hexagon bot's brain: after a short reaction time it runs on towards the cell its controller
// aims at, asks for the next cell once there and jumps when the controller wants to clear a fallen
// cell, at most once a second. Before stepping on to a neighbouring cell it waits a moment, as a
// careful player does: every touch sinks a cell, so the floor lasts the longer the slower it is
// crossed. A bot that gains no ground while it runs (held up by another over a hole, or standing on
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
  // Waits on a reached cell, well inside the 1.2 s it holds after the first touch.
  static constexpr float kMinStepPause = 0.1f;
  static constexpr float kMaxStepPause = 0.5f;
  static constexpr float kNeighbourReach = 2.6f;  // centre to centre of neighbouring small cells, and some

  qv::Ref<HexagonAIController> Characters;
  qv::Vec3 currentDirection{0};
  AICharacterInputs inputs;
  float waitTime = 0;  // game time
  float timer = 0;
  float randTime = 0;
  float pauseUntil = 0;  // game time before which the bot stands on its cell
  StuckWatch stuck{1, 1.5f};  // a running bot that gains no unit in 1.5 s jumps

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
};

}  // namespace quorvix
