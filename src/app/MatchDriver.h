#pragma once
// Stands in for the person at the screen in headless runs: presses play in the lobby, moves on
// from the summary and the result screen (asking for the doubled reward first, when told to), and
// plays the requested number of matches. It reads the
// events stream to write one JSON summary per match to standard output.
#include <nlohmann/json.hpp>

#include "platform/engine/System.h"
#include "platform/engine/World.h"

namespace quorvix {

class MatchDriver : public qv::System {
 public:
  MatchDriver(qv::World& world, int matches, bool doubleRewards = false);
  ~MatchDriver() override;

  void Frame(const qv::TimeState& time) override;
  bool finished() const { return finished_; }
  int matchesPlayed() const { return matchesPlayed_; }

 private:
  void OnEvent(const nlohmann::ordered_json& event);
  void PressWhenReady(double waitSeconds, const qv::TimeState& time, void (*press)());

  qv::World& world_;
  int matches_;
  bool doubleRewards_;
  bool rewardAsked_ = false;  // this result screen's doubled reward was asked for
  int matchesPlayed_ = 0;
  bool finished_ = false;
  int sceneSeen_ = -1;       // build index of the scene the next press belongs to
  double sceneStart_ = 0;    // game time when it loaded
  bool pressed_ = false;     // this scene's press happened
  bool matchBooked_ = false; // the result screen has booked this match's rewards
  nlohmann::ordered_json summary_;
};

}  // namespace quorvix
