#pragma once
// One match as a replay keeps it: where it started (the seeds, the remote values and preferences
// in force, the clocks) and every frame after, with its length and the input the game read in it.
// Played from the same start, the same frames give the same match, event for event.
//
// The file is JSON lines: a header object, then one object a frame ({"dt": seconds} alone when the
// input is as in the frame before, "in" with the frame's input when it changed, "n" for a run of
// equal frames, "press" for a press made for the player by the app).
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Time.h"
#include "platform/input/InputState.h"
#include "platform/math/Math.h"
#include "platform/prefs/PrefsStore.h"

namespace qv {

// A file that is not a replay, is cut short or holds a value out of range; what() names the file,
// the line and the value.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Replay {
  static constexpr int kFormat = 1;
  static constexpr const char* kExtension = ".qvreplay";

  // A run of equal frames.
  struct Frames {
    float seconds = 0;  // real seconds each frame lasted: the game clock of the playback
    uint64_t count = 1;
    InputState::Frame input;
    std::string press;  // what the app pressed for the player in the first of them; empty: nothing
  };

  std::string build;     // the build that recorded it; another build plays it differently
  uint32_t seed = 0;     // the match's own seed, set as it starts
  uint32_t runSeed = 0;  // the run's seed, which the start-up drew from (the bots' looks and names)
  Vec2 screen{1920, 1080};
  nlohmann::json settings = nlohmann::json::object();  // how the recording run was set up
  nlohmann::json remoteValues = nlohmann::json::object();
  PrefsEntries prefs;
  TimeState startClock;  // the clocks as the match's first frame began
  std::vector<Frames> frames;  // the first is the frame the match started in

  uint64_t FrameCount() const;
  // Adds one frame, joining it to the run before when it is the same.
  void AddFrame(float seconds, const InputState::Frame& input, std::string press = {});
};

std::string WriteReplay(const Replay& replay);
// Throws ReplayError naming the line and what is wrong with it; `source` names the text in messages.
Replay ParseReplay(std::string_view text, const std::string& source);
// Reads and parses a file; a missing, unreadable or too large file is a ReplayError too.
Replay ReadReplay(const std::filesystem::path& file);
// Writes a new file and moves it into place whole, so a reader never finds half a replay.
// Throws std::runtime_error when the folder cannot take it.
void SaveReplay(const Replay& replay, const std::filesystem::path& file);

}  // namespace qv
