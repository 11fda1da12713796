// Plays one seeded headless match twice, each in a process of its own as the game runs, and
// compares the two events files line by line: once as a headless run goes, with the interface laid out and the music made only when read,
// and once reading both every frame, as a window does. Work skipped because nobody reads it must
// not change what happens.
//
//   same_events SEED WORK_DIR
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "platform/engine/World.h"
#include "platform/ui/UiSystem.h"
#include "ui/sound/SoundCatalogue.h"

namespace {

using namespace quorvix;

bool PlayMatch(uint32_t seed, const std::filesystem::path& folder, bool readEverything) {
  AppOptions options;
  options.headless = true;
  options.seed = seed;
  options.dataDir = (folder / "home").string();
  options.eventsFile = (folder / "events.jsonl").string();
  options.logLevel = "error";
  options.matches = 1;
  options.seconds = 400;
  options.autopilot = true;

  GameApp app(options);
  if (readEverything) {
    app.SetFrameObserver([musicMade = false](qv::World& world) mutable {
      if (const auto* ui = world.GetSystem<qv::UiSystem>()) ui->drawList();
      if (!musicMade) SoundCatalogue::Current().MakeMusicNow();
      musicMade = true;
    });
  }
  return app.Run() == 0;
}

// The game keeps process-wide services (analytics, remote values, the sound catalogue), so each
// run starts from a fresh copy of this process, before it has touched any of them.
std::vector<std::string> EventsOfMatch(uint32_t seed, const std::filesystem::path& folder, bool readEverything) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) _exit(PlayMatch(seed, folder, readEverything) ? 0 : 1);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  std::vector<std::string> lines;
  std::ifstream in(folder / "events.jsonl");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t seed = 0;
  if (argc != 3 || std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]), seed).ec != std::errc()) {
    std::fprintf(stderr, "usage: same_events SEED WORK_DIR\n");
    return 2;
  }
  const std::filesystem::path work = argv[2];
  const std::vector<std::string> skipping = EventsOfMatch(seed, work / "headless", false);
  const std::vector<std::string> reading = EventsOfMatch(seed, work / "reading", true);
  if (skipping.empty() || reading.empty()) {
    std::printf("seed %u: a run failed or wrote no events\n", seed);
    return 1;
  }
  for (size_t line = 0; line < std::max(skipping.size(), reading.size()); ++line) {
    const std::string& a = line < skipping.size() ? skipping[line] : "(no more lines)";
    const std::string& b = line < reading.size() ? reading[line] : "(no more lines)";
    if (a == b) continue;
    std::printf("seed %u: the runs part at event line %zu\n  headless: %s\n  reading:  %s\n", seed, line + 1,
                a.c_str(), b.c_str());
    return 1;
  }
  std::printf("seed %u: %zu event lines, the same in both runs\n", seed, skipping.size());
  return 0;
}
