#pragma once
// Plays a replay back: the run starts up as the recording did (its seed, preferences and remote
// values), and once the lobby shows, the clocks are set to where the match started and every
// recorded frame is stepped with its own length and input; the presses the recording app made
// for the player are made again in the same frames.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/System.h"
#include "platform/engine/World.h"
#include "platform/services/replay/Replay.h"

namespace quorvix {

class ReplayPlayer : public qv::System {
 public:
  // What a replay's settings hold, read back and checked.
  struct Settings {
    bool autopilot = false;
    std::string ads = "complete";
    bool adsAutoClose = true;
    bool offline = false;
    int roundScene = -1;  // a build index; -1: the match chose its maps
    std::string language;
  };
  static nlohmann::json Write(const Settings& settings);
  // Throws qv::ReplayError naming the file and what it cannot play.
  static Settings Check(const qv::Replay& replay, const std::string& file);

  ReplayPlayer(qv::World& world, qv::Replay replay);
  ~ReplayPlayer() override;

  // Before each frame: publishes the frame's input and gives its length; false once the replay
  // is over. Throws std::runtime_error when the lobby never shows.
  bool BeginFrame(float& frameSeconds);
  void Frame(const qv::TimeState& time) override;

 private:
  enum class Phase { StartingUp, Playing };

  qv::World& world_;
  qv::Replay replay_;
  Phase phase_ = Phase::StartingUp;
  int lobbySeen_ = -1;     // build index of the scene the start-up is in
  double lobbySince_ = 0;  // game time it showed
  size_t run_ = 0;
  uint64_t inRun_ = 0;
  std::string press_;  // to make in this frame
};

}  // namespace quorvix
