// Headless throughput: seeded whole matches played by the real game with the player's autopilot, as
// the scenario tests and balancing runs play them. The matches share one data folder, so each
// match chooses its maps after the ones before, as a player's would; a match has three rounds
// unless the player is out earlier.
// Prints per match and in all the game seconds played per wall second, then splits the frame's
// time between physics (the physics system's steps: motors, bodies, triggers), the bots (the
// steps of their brains and controllers) and the rest, and the process's peak memory.
//
// The split comes from a second pass over the same seeds with a probe around every step; the
// probe's own cost lands in the rest, so the throughput figure is taken from the first pass.
#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "characters/BaseAI.h"
#include "characters/BaseAIController.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace {

using namespace quorvix;
using Clock = std::chrono::steady_clock;

struct MatchRun {
  bool played = false;
  double gameSeconds = 0;
  double wallSeconds = 0;
  std::vector<std::string> rounds;  // the round scenes in the order played
};

// Sums the time of the physics system's steps and of the bots' component steps.
class FrameSplit final : public qv::World::StepProbe {
 public:
  void Enter(qv::Component& component) override {
    const bool bot = qv::ComponentTypes::Cast<BaseAI>(component) || qv::ComponentTypes::Cast<BaseAIController>(component);
    Begin(bot ? &botSeconds : nullptr);
  }
  void Enter(qv::System& system) override {
    Begin(dynamic_cast<qv::PhysicsSystem*>(&system) ? &physicsSeconds : nullptr);
  }
  void Leave() override {
    if (measuring_) *measuring_ += std::chrono::duration<double>(Clock::now() - entered_).count();
    measuring_ = nullptr;
  }

  double physicsSeconds = 0;
  double botSeconds = 0;

 private:
  void Begin(double* sum) {
    measuring_ = sum;
    if (sum) entered_ = Clock::now();
  }
  double* measuring_ = nullptr;
  Clock::time_point entered_;
};

std::vector<std::string> RoundScenes(const std::filesystem::path& events) {
  std::vector<std::string> scenes;
  std::ifstream in(events);
  const std::string marker = "\"type\":\"round_started\"";
  const std::string sceneKey = "\"scene\":\"";
  for (std::string line; std::getline(in, line);) {
    if (line.find(marker) == std::string::npos) continue;
    const size_t at = line.find(sceneKey);
    if (at == std::string::npos) continue;
    const size_t from = at + sceneKey.size();
    scenes.push_back(line.substr(from, line.find('"', from) - from));
  }
  return scenes;
}

MatchRun PlayMatch(uint32_t seed, const std::string& assetsDir, const std::filesystem::path& dataRoot,
                   FrameSplit* split) {
  const std::filesystem::path dataDir = dataRoot / "home";
  AppOptions options;
  options.headless = true;
  options.seed = seed;
  options.dataDir = dataDir.string();
  options.assetsDir = assetsDir;
  options.eventsFile = (dataRoot / ("events-" + std::to_string(seed) + ".jsonl")).string();
  options.logLevel = "error";
  options.matches = 1;
  options.autopilot = true;

  MatchRun run;
  GameApp app(options);
  app.SetFrameObserver([&run, split](qv::World& world) {
    if (split) world.SetStepProbe(split);
    run.gameSeconds = world.time().time;
  });
  // The game prints its match summaries; the benchmark's own lines are the ones to read.
  std::fflush(stdout);
  const int console = dup(STDOUT_FILENO);
  const int discard = open("/dev/null", O_WRONLY);
  dup2(discard, STDOUT_FILENO);
  const auto started = Clock::now();
  run.played = app.Run() == 0;
  run.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
  std::fflush(stdout);
  dup2(console, STDOUT_FILENO);
  close(discard);
  close(console);
  run.rounds = RoundScenes(options.eventsFile);
  return run;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

}  // namespace

int main(int argc, char** argv) {
  int matches = 12;
  uint32_t firstSeed = 1;
  std::string assetsDir;
  CLI::App cli{"Headless throughput: seeded whole matches with the autopilot, game seconds per wall second"};
  cli.add_option("--matches", matches, "matches to play, one per seed")->check(CLI::PositiveNumber);
  cli.add_option("--first-seed", firstSeed, "seed of the first match; the others follow it");
  cli.add_option("--assets", assetsDir, "assets folder to play, instead of the checkout's");
  CLI11_PARSE(cli, argc, argv);

  const std::filesystem::path dataRoot =
      std::filesystem::temp_directory_path() / ("quorvix-throughput-" + std::to_string(getpid()));
  std::filesystem::remove_all(dataRoot);
  bool everyMatchPlayed = true;
  double gameSeconds = 0;
  double wallSeconds = 0;
  for (int match = 0; match < matches; ++match) {
    const uint32_t seed = firstSeed + static_cast<uint32_t>(match);
    const MatchRun run = PlayMatch(seed, assetsDir, dataRoot, nullptr);
    everyMatchPlayed = everyMatchPlayed && run.played;
    gameSeconds += run.gameSeconds;
    wallSeconds += run.wallSeconds;
    std::printf("seed %u: %zu rounds (%s), %.1f game seconds in %.2f s: %.0f times real time%s\n", seed,
                run.rounds.size(), Joined(run.rounds).c_str(), run.gameSeconds, run.wallSeconds,
                run.gameSeconds / run.wallSeconds, run.played ? "" : " (the run failed)");
    std::fflush(stdout);
  }
  std::printf("all: %.1f game seconds in %.2f s: %.0f times real time\n", gameSeconds, wallSeconds,
              gameSeconds / wallSeconds);

  std::filesystem::remove_all(dataRoot);  // the same matches again: the same maps
  FrameSplit split;
  double probedWallSeconds = 0;
  for (int match = 0; match < matches; ++match) {
    probedWallSeconds += PlayMatch(firstSeed + static_cast<uint32_t>(match), assetsDir, dataRoot, &split).wallSeconds;
  }
  const double rest = probedWallSeconds - split.physicsSeconds - split.botSeconds;
  std::printf("split (second pass, probed): physics %.0f %%, bots %.0f %%, rest of the frame %.0f %%\n",
              100 * split.physicsSeconds / probedWallSeconds, 100 * split.botSeconds / probedWallSeconds,
              100 * rest / probedWallSeconds);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory: %.0f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::filesystem::remove_all(dataRoot);
  if (!everyMatchPlayed) std::printf("not every match was played to its end\n");
  return everyMatchPlayed ? 0 : 1;
}
