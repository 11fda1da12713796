#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvix {

enum class RunSpeed { Max, Realtime };

struct AppOptions {
  bool headless = false;
  uint32_t seed = 1;
  std::string dataDir;
  std::optional<double> seconds;  // game seconds to run, then exit 0
  std::string scene;              // a name or a build index; empty: build index 0
  std::string eventsFile;
  RunSpeed speed = RunSpeed::Max;
  std::string assetsDir;
  std::string logLevel = "info";
  std::string language;
  bool offline = false;
  std::string remoteConfig;    // a console file or address instead of the shipped values
  std::string screenshotFile;  // render one frame after --seconds, write it as PNG, exit
  int matches = 0;             // matches to play, pressing on through every screen
  bool autopilot = false;      // a bot brain drives the player through the joystick's path
  bool doubleRewards = false;  // with --matches: ask for the doubled reward on every result screen
  std::string roundScene;      // every round plays this scene
  std::string ads = "complete";  // what the stand-in rewarded video does
  bool reportFps = false;        // print the wall-clock frame rate of the rounds' running part
  bool listNotifications = false;  // print the local notifications waiting in the data directory, exit
  bool showLeaderboard = false;  // the lobby opens its leaderboard panel when it starts
  std::optional<std::string> rename;  // the lobby's name panel takes this name when it starts
  std::string inputScript;  // keys, typing and clicks at given moments (ScriptedInput)
  std::string leaderboard;  // a leaderboard server's address, or "local": kept as the setting for later runs
  std::string replay;       // a recorded match to play back instead of a run of one's own
};

// The parsed options, or the exit code when the program should stop (after --help: 0; after an
// error, which is printed: 2).
struct ParsedCommandLine {
  std::optional<AppOptions> options;
  int exitCode = 0;
};

ParsedCommandLine ParseCommandLine(int argc, char** argv);

}  // namespace quorvix
