#pragma once
// Stands in for the person at the screen in headless runs: presses play in the lobby, moves on
// from the summary and the result screen (asking for the doubled reward first, when told to), and
// plays the requested number of matches. It reads the
// events stream to write one JSON summary per match to standard output.
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/System.h"
#include "platform/engine/World.h"

namespace quorvix {

class MatchDriver : public qv::System {
 public:
  MatchDriver(qv::World& world, int matches, bool doubleRewards = false);
  ~MatchDriver() override;

  // Presses on a screen's button for the person at the screen, by the names a replay keeps
  // ("play", "next_round", "double_reward", "next_game", "menu"); false for another name.
  static bool Press(std::string_view name);
  static bool Knows(std::string_view name);
  // Told of every press, with its name, as it is made.
  std::function<void(std::string_view)> onPress;

  void Frame(const qv::TimeState& time) override;
  bool finished() const { return finished_; }
  int matchesPlayed() const { return matchesPlayed_; }

 private:
  void OnEvent(const nlohmann::ordered_json& event);
  void PressWhenReady(double waitSeconds, const qv::TimeState& time, std::string_view press);
  void PressNow(std::string_view press);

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
