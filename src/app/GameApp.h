#pragma once
// Owns one run of the game: the platform services chosen by the options, the world, and the frame
// loop (simulated frames when headless, the window's frames otherwise).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/PlatformServices.h"
#include "app/ReplayRecorder.h"
#include "app/ScriptedInput.h"
#include "platform/engine/World.h"
#include "platform/input/EventPump.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderWindow.h"
#include "platform/render/scene/RenderAssets.h"

namespace quorvix {

class GameManager;
class ReplayPlayer;

class GameApp {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp();

  // The process exit code: 0 when the run ended as asked, 1 on a game error, 2 on a set-up error.
  int Run();

  // Called after every frame of a headless run, so that benchmarks and tools can watch the world
  // without changing it; World::RequestQuit ends the run. Set before Run.
  using FrameObserver = std::function<void(qv::World&)>;
  void SetFrameObserver(FrameObserver observer) { frameObserver_ = std::move(observer); }

 private:
  bool SetUp(std::string& error);
  // Reads and checks the replay to play and sets the run up as it was recorded, in a scratch data
  // folder; false, with the reason, when it cannot be played.
  bool PrepareReplay(std::optional<qv::Replay>& replay, std::optional<ReplayServices>& services, std::string& error);
  nlohmann::json RecordedSettings() const;
  int RunReplay();
  // Writes the match under way and plays it in a process of its own, beside this one.
  void WatchAgain();
  bool OpenWindow(std::string& error, qv::Vec2 size);
  void AddSystems();
  bool StartFirstScene(std::string& error);
  int ListNotifications() const;
  int RunHeadless();
  int RunWindowed();
  bool ReachedEnd() const;
  void RequestScreenshotAndQuit();
  void FeedScriptedInput();
  void ApplyDisplaySettings();
  void PublishInput(float frameSeconds);
  bool ApplyRoundScene(std::string& error);
  bool RoundRunning() const;
  // What a window frame took: wall time, and CPU time on the main thread and in the whole process
  // (the software rasteriser's threads included), which a loaded machine disturbs much less.
  struct FrameCost {
    double wallSeconds = 0;
    double mainCpuSeconds = 0;
    double processCpuSeconds = 0;
  };
  static FrameCost FrameCostNow();
  // Counts a window frame towards the running round; prints the round's line once it has ended.
  void MeasureRoundFrame(const FrameCost& frame);
  void PrintRoundFrameRate();

  AppOptions options_;
  std::shared_ptr<const qv::FontAtlas> font_;
  std::unique_ptr<qv::Renderer> renderer_;  // outlives the world, whose render system draws with it
  qv::RenderWindow* window_ = nullptr;       // the renderer's, when there is one
  uint64_t appliedDisplayRevision_ = 0;
  std::unique_ptr<qv::EventPump> events_;
  qv::RenderAssets* renderAssets_ = nullptr;  // process-wide, installed once
  std::unique_ptr<qv::World> world_;
  std::optional<ScriptedInput> scriptedInput_;
  std::unique_ptr<ReplayRecorder> recorder_;  // every run but a replay's records its matches
  ReplayPlayer* player_ = nullptr;            // a system of the world while a replay plays
  std::filesystem::path replayHome_;          // the scratch data folder of a replay's playback
  std::optional<std::filesystem::path> lastReplay_;
  qv::Object sceneListener_;
  FrameObserver frameObserver_;
  std::string fatalError_;
  int exitCode_ = 0;
  bool screenshotRequested_ = false;
  qv::Ref<GameManager> roundController_;  // the loaded scene's, when it is a round
  std::string roundName_;  // "Round 2 (SeeSaw)" while a round is measured
  FrameCost roundCost_;
  long roundFrames_ = 0;
  int roundsReported_ = 0;
};

}  // namespace quorvix
