#pragma once
// The Hexagon bot's brain: after a short reaction time it runs on towards the cell its controller
// aims at, asks for the next cell once there and jumps when the controller wants to clear a fallen
// cell, at most once a second.
#include "characters/AICharacterInputs.h"
#include "characters/BaseAI.h"
#include "platform/engine/Object.h"
#include "rounds/hexagon/HexagonAIController.h"

namespace quorvix {

class HexAI : public BaseAI {
 public:
  static constexpr float kMaxReactionSeconds = 1;
  static constexpr float kJumpPauseSeconds = 1;
  static constexpr float kArrivedSqr = 1.69f;  // the cell radius, squared

  qv::Ref<HexagonAIController> Characters;
  qv::Vec3 currentDirection{0};
  AICharacterInputs inputs;
  float waitTime = 0;  // game time
  float timer = 0;
  float randTime = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
};

}  // namespace quorvix
