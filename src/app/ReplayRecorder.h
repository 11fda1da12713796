#pragma once
// Records every match of a run as a replay in the data directory's replays folder, keeping the
// newest ten: as a match starts it seeds the match from the run's random source and notes where
// the match starts from; then each frame's length, the input the game read in it and the presses
// the app made for the player, until the lobby shows again (or the next match starts, or the run
// ends). The app calls BeforeStep once the frame's input is published and AfterStep after the
// world has stepped.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "platform/services/replay/Replay.h"

namespace quorvix {

class ReplayRecorder {
 public:
  static constexpr int kKept = 10;
  static constexpr const char* kFolder = "replays";

  // settings: how the run is set up, as a playback must set itself up again.
  ReplayRecorder(qv::World& world, std::filesystem::path folder, uint32_t runSeed, nlohmann::json settings);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  void BeforeStep(float frameSeconds);
  void AfterStep();
  void NotePress(std::string_view press) { press_ = press; }
  // Writes the match played so far, for watching it at once (the frame under way is left out:
  // it holds the press that asked). Empty when no match is recorded or it cannot be written.
  std::optional<std::filesystem::path> SaveNow();
  // The run ends: a match it leaves unfinished is kept as far as it went.
  void Finish() { SaveNow(); }

  // Removes the oldest replays of the folder beyond the newest `kept`.
  static void Prune(const std::filesystem::path& folder, int kept);

 private:
  void StartMatch();

  qv::World& world_;
  std::filesystem::path folder_;
  uint32_t runSeed_;
  nlohmann::json settings_;
  std::optional<qv::Replay> replay_;
  std::filesystem::path file_;  // where the match under way will be written
  qv::TimeState clockBefore_;
  float frameSeconds_ = 0;
  qv::InputState::Frame input_;
  std::string press_;
  bool startedThisFrame_ = false;
};

}  // namespace quorvix
