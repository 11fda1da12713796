/*
 * Turns the program's arguments into an AppOptions value or an exit code. CLI11 writes most values
 * straight into the options while it parses; the run length and the speed go through locals and
 * are converted afterwards. Rules between options live in two places: needs and excludes declared
 * on the options themselves, and checks after parsing for the combinations with --screenshot and
 * --report-fps. The caller gets options only when all of them pass.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <cstdio>

#include <CLI/CLI.hpp>

#include "platform/log/Log.h"

namespace quorvix {

namespace {

// Longer than any match, short enough that a run asked for ends within days.
constexpr double kLongestRunSeconds = 1e6;

// CLI11 takes an empty string from a validator as accepted and anything else as the error text. So
// "2.5" and "1e6" pass, while "0" and "2e6" are refused.
const CLI::Validator kRunSeconds(
    [](std::string& text) -> std::string {
      double value = 0;
      // The cast comes first because the other tests need its value. The finite test is not
      // covered by the comparisons: NaN is neither <= 0 nor above the limit, so it would pass
      // both.
      if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value <= 0 ||
          value > kLongestRunSeconds) {
        // The cast to long prints the limit as 1000000; std::to_string of the double would add six
        // decimals.
        return "expected a number of seconds above 0 and at most " + std::to_string(static_cast<long>(kLongestRunSeconds)) +
               ", got " + text;
      }
      return {};
    },
    "SECONDS");

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
  // The options below bind these locals by reference, so they have to live until parse() has run.
  AppOptions options;
  std::string speed = "max";
  double seconds = 0;
  CLI::App cli{"Quorvix: a party-knockout game of fifty characters and up to three rounds."};
  cli.add_flag("--headless", options.headless, "Run without window, GL or audio, as fast as the --speed allows");
  cli.add_option("--seed", options.seed, "Seed of the random source (same seed, same run)");
  cli.add_option("--data-dir", options.dataDir, "Folder for preferences and records (default: QUORVIX_HOME or XDG)");
  // The option is kept so that its count can tell after parsing whether --seconds was given at
  // all.
  auto* secondsOption =
      cli.add_option("--seconds", seconds, "Game seconds to run, then exit 0")->check(kRunSeconds);
  cli.add_option("--scene", options.scene, "Start in this scene (name or build index) instead of index 0");
  cli.add_option("--events", options.eventsFile, "Write the run's events to FILE as JSON lines");
  cli.add_option("--speed", speed, "max (as fast as possible) or realtime")
      ->check(CLI::IsMember({"max", "realtime"}));
  cli.add_option("--assets", options.assetsDir, "The assets folder (default: the one beside the build)");
  cli.add_option("--log-level", options.logLevel, "debug, info, warning, error or off")
      ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
  cli.add_option("--language", options.language, "Language name or code instead of the system's");
  cli.add_flag("--offline", options.offline, "Report the network as unreachable");
  cli.add_option("--remote-config", options.remoteConfig,
                 "Remote values from this JSON file or http(s) address (default: assets/remote/console.json)");
  cli.add_option("--screenshot", options.screenshotFile,
                 "Render the frame after --seconds to FILE (PNG) and exit; works without a display");
  // Zero is refused here, so matches == 0 in the options can only mean that the option was not
  // given.
  cli.add_option("--matches", options.matches, "Play N matches, moving on through every screen, then exit 0")
      ->check(CLI::PositiveNumber);
  cli.add_flag("--autopilot", options.autopilot, "A bot brain drives the player through the joystick's path");
  cli.add_flag("--double-rewards", options.doubleRewards,
               "With --matches: ask for the doubled reward (a rewarded video) on every result screen")
      ->needs("--matches");
  cli.add_option("--round-scene", options.roundScene, "Every round plays this scene (name or build index)");
  cli.add_option("--ads", options.ads, "What rewarded videos do: complete, skip, unavailable or fail")
      ->check(CLI::IsMember({"complete", "skip", "unavailable", "fail"}));
  cli.add_flag("--report-fps", options.reportFps,
               "On exit, print the average frames per second from each round's \"GO!\" to its end (window only)");
  cli.add_flag("--notifications", options.listNotifications,
               "List the reminders waiting in the data directory, with when each is due, and exit");
  cli.add_flag("--show-leaderboard", options.showLeaderboard, "The lobby opens its leaderboard panel when it starts");
  cli.add_option("--rename", options.rename, "In the lobby, type NAME into the name panel and apply it");
  cli.add_option("--input-script", options.inputScript, "Press keys, type and click at given moments, from this file")
      ->check(CLI::ExistingFile);
  cli.add_option("--leaderboard", options.leaderboard,
                 "Play the monthly board on this leaderboard server (http(s)://HOST:PORT), or on this machine "
                 "again with \"local\"; the choice is kept for later runs")
      ->check([](const std::string& value) {
        // rfind with position 0 looks at the start only, which makes it a starts-with test.
        const bool address = value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0;
        return address || value == "local" ? std::string() : std::string("expected http(s)://HOST:PORT or local");
      });
  auto* replayOption =
      cli.add_option("--replay", options.replay,
                     "Play back a recorded match (a replay from the data directory's replays folder), in a window or headless")
          ->check(CLI::ExistingFile);
  // A replay brings its own start: seed, preferences, remote values and how the run was set up.
  for (const char* ownStart : {"--seed", "--data-dir", "--seconds", "--scene", "--offline", "--remote-config",
                               "--screenshot", "--matches", "--autopilot", "--round-scene", "--ads", "--notifications",
                               "--leaderboard", "--show-leaderboard", "--rename", "--input-script", "--language"}) {
    // get_option throws for a name that is not registered, so this loop has to follow all the add
    // calls, and a renamed option must be renamed in the list too. --double-rewards needs no
    // entry, as it requires --matches, which is listed.
    replayOption->excludes(cli.get_option(ownStart));
  }
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help is a success; every other refusal is a bad command line.
    return {std::nullopt, cli.exit(error) == 0 ? 0 : 2};
  }
  if (secondsOption->count() > 0) options.seconds = seconds;
  // RunWindowed reads the seconds of a screenshot run without testing them, so it relies on this
  // refusal.
  if (!options.screenshotFile.empty() && !options.seconds) {
    std::fprintf(stderr, "--screenshot needs --seconds: the game seconds to run before the picture\n");
    return {std::nullopt, 2};
  }
  if (!options.screenshotFile.empty() && options.headless) {
    std::fprintf(stderr, "--screenshot renders a frame, so it cannot be combined with --headless\n");
    return {std::nullopt, 2};
  }
  if (options.reportFps && options.headless) {
    std::fprintf(stderr, "--report-fps measures the window's frames, so it cannot be combined with --headless\n");
    return {std::nullopt, 2};
  }
  // IsMember let only "max" and "realtime" through, so whatever is not realtime is max.
  options.speed = speed == "realtime" ? RunSpeed::Realtime : RunSpeed::Max;
  return {options, 0};
}

}  // namespace quorvix
