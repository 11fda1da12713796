// Bot quality per map: seeded round-1 rounds (twenty per map by default) played by the real game
// headless, with the player's autopilot on. Each run prints the player's place, the longest
// stand-still of any bot still in the round and, on courses, the quota places filled before the
// clock and the bots' finishing times after "GO!"; on survival floors how the round was decided
// and when its eliminations came; on rounds decided at the clock (Crown Steal, whose finish can
// never be crossed) how often the crowns changed hands and how long a holder kept one. Each map a
// summary and whether the bots meet the bar:
//   - courses: the round-1 quota of 20 fills before the clock in every run (a player who finishes
//     in time holds one of the 20 places, so then 19 bots fill it); survival floors: every round
//     ends by its rules, the survivors' target reached or the player out; a memory round within
//     3 to 6 turns; Soccer: a side reaches the winning score, and both sides score in most rounds
//     (goals per side are printed); rounds decided at the clock: every round ends when its clock
//     runs out, not before;
//   - no bot still in the round moves less than 1 unit along the ground for more than 5 s while
//     its brain wants it to move (a drop of 1 unit or more counts as moving; a Statues bot its brain
//     holds still on red stands by choice); ground that moves carries its riders, so the way is
//     measured on the ground the bot stands on, and along the bot's own up (round on the planet);
//   - finishing times are spread, not bunched: in every run their interquartile range is at least
//     2 s; on survival floors the eliminations of a run span at least 2 s, not one burst.
// On maps with doors it also prints how the bots learn them: of the bots that pass a row of doors
// after a breakable door of that row was found, the share that pass through a door already known
// to break.
// A race map whose scene has no destinations yet is reported as not a course and skipped.
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "characters/BaseAIController.h"
#include "characters/destination/DestinationManager.h"
#include "core/GameManager.h"
#include "core/Pooler.h"
#include "core/RankManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "rounds/hexagon/HexGrid.h"
#include "rounds/memory/MemoryMatchingManager.h"
#include "rounds/crownsteal/Crown.h"
#include "rounds/crownsteal/CrownStealAI.h"
#include "rounds/crownsteal/CrownStealPlayer.h"
#include "rounds/soccer/SoccerGameManager.h"

namespace {

using namespace quorvix;

constexpr int kQuota = RankManager::kRound1Target;
constexpr float kStillRadius = 1;            // horizontal units a bot must leave to count as moving
constexpr double kLongestAllowedStill = 5;   // seconds
constexpr double kBunchedBelowSeconds = 2;   // interquartile range of a run's finishing times
constexpr int kFewestMemoryTurns = 3;
constexpr int kMostMemoryTurns = 6;
constexpr double kGameSecondsLimit = 300;    // a run whose round has not ended by then is reported, not waited for

struct Spread {
  double min = 0;
  double median = 0;
  double max = 0;
  double interquartile = 0;
  double deviation = 0;
};

double Quantile(const std::vector<double>& sorted, double fraction) {
  const double position = fraction * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<size_t>(std::floor(position));
  const size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (position - static_cast<double>(below));
}

// Needs two values for a spread to mean anything.
std::optional<Spread> SpreadOf(std::vector<double> values) {
  if (values.size() < 2) return std::nullopt;
  std::sort(values.begin(), values.end());
  double mean = 0;
  for (double value : values) mean += value;
  mean /= static_cast<double>(values.size());
  double squares = 0;
  for (double value : values) squares += (value - mean) * (value - mean);
  return Spread{values.front(), Quantile(values, 0.5), values.back(), Quantile(values, 0.75) - Quantile(values, 0.25),
                std::sqrt(squares / static_cast<double>(values.size()))};
}

enum class Outcome { Undecided, RoundPlayed, NotACourse, Failed };

struct RunResult {
  Outcome outcome = Outcome::Undecided;
  std::string problem;
  bool reachedRoundScene = false;
  int finishers = 0;  // quota places filled before the clock, the player's included
  bool clockRanOut = false;
  double roundSeconds = 0;  // from "GO!" to the end of the round
  int playerRank = 0;
  bool playerQualified = false;
  std::vector<double> botFinishSeconds;  // after "GO!", bots within the quota
  double longestStill = 0;
  int longestStillBot = -1;  // roster index
  qv::Vec3 longestStillSpot{0};
  int botsStillTooLong = 0;
  int laterDoorPasses = 0;  // passes of a row after its first breakable door was found
  int knownDoorPasses = 0;  // of those, through a door already known to break
  bool survival = false;
  bool targetReached = false;              // survival: the eliminations left the round's target
  std::vector<double> eliminationSeconds;  // survival: after "GO!"
  bool soccer = false;
  std::array<int, 2> goals{0, 0};  // Soccer: per side
  bool scoreDecided = false;       // Soccer: a side reached the winning score
  int playerTeam = 0;
  int memoryTurns = 0;                     // turns played on a memory board, 0 elsewhere
  bool timed = false;               // decided when the clock runs out
  int steals = 0;                   // timed: crowns that changed hands
  std::vector<double> holdSeconds;  // timed: how long each holder kept a crown
};

// Watches one round from the frame observer: finishes as the bots report them, and for every
// unfinished bot the longest time it stayed within kStillRadius of one spot.
class RoundWatcher {
 public:
  RoundWatcher(std::string roundScene, double timelineSeconds, int tracedBot)
      : roundScene_(std::move(roundScene)), timelineSeconds_(timelineSeconds), tracedBot_(tracedBot) {}

  void Observe(qv::World& world) {
    if (result_.outcome != Outcome::Undecided) return;
    const double now = world.time().time;
    if (world.scenes().activeScene().name != roundScene_) {
      if (result_.reachedRoundScene) Decide(world, Outcome::Failed, "the round scene closed before its round ended");
      return;
    }
    if (!result_.reachedRoundScene) {
      result_.reachedRoundScene = true;
      // Looked up, never through Instance(), which would create the managers it cannot find.
      const auto* destinations = world.FindObjectOfType<DestinationManager>();
      result_.survival = destinations && !destinations->IsRaceMap();
      result_.timed = destinations && !result_.survival &&
                      destinations->GetFinishPos().z == std::numeric_limits<float>::max();
      if (!destinations || (!result_.survival && !result_.timed && destinations->Destinations.empty())) {
        Decide(world, Outcome::NotACourse, "");
        return;
      }
    }
    if (!game_) game_ = world.FindObjectOfType<GameManager>();
    if (!game_ || game_->waitingForStart) return;
    if (!running_ && !Begin(world, now)) return;
    Sample(now);
    PrintTimeline(now);
    WatchDoors(now);
    WatchCrowns(world, now);
    if (game_->TimeOver) End(world, now);
  }

  RunResult& result() { return result_; }

 private:
  struct BotTrack {
    qv::Ref<BaseAIController> controller;
    int index = 0;
    qv::Vec3 anchor{0};
    qv::Ref<qv::Transform> anchorGround;  // the ground stood on when the anchor was set
    qv::Vec3 anchorOnGround{0};           // the anchor in that ground's space
    double anchorTime = 0;
    double longestStill = 0;
    qv::Vec3 longestStillSpot{0};
    bool done = false;  // finished, or gone from the scene
    float lastZ = 0;
  };

  // A door is known once some character has touched it; a bot passes it when it crosses the z of
  // the door's destination, just beyond the door, near its x.
  struct DoorWatch {
    int destination = 0;
    float x = 0;
    float z = 0;
    double knownSince = -1;  // game time; -1 while untried
    bool breakable = false;
  };
  static constexpr double kKnownBefore = 1;  // seconds before a pass a door must be known: not by the passer

  // Who wears each crown, and since when.
  struct CrownWatch {
    qv::Ref<Crown> crown;
    const qv::Object* holder = nullptr;
    double since = 0;
  };

  static const qv::Object* HolderOf(const Crown& crown) {
    if (crown.crownStealAI) return crown.crownStealAI.Get();
    return crown.crownStealPlayer.Get();
  }

  void WatchCrowns(qv::World& world, double now) {
    if (!result_.timed) return;
    for (Crown* crown : world.FindObjectsOfType<Crown>()) {
      const auto seen = std::find_if(crowns_.begin(), crowns_.end(),
                                     [crown](const CrownWatch& watch) { return watch.crown.Get() == crown; });
      if (seen == crowns_.end()) {
        crowns_.push_back({crown, HolderOf(*crown), now});
        continue;
      }
      const qv::Object* holder = HolderOf(*crown);
      if (holder == seen->holder) continue;
      ++result_.steals;
      result_.holdSeconds.push_back(now - seen->since);
      seen->holder = holder;
      seen->since = now;
    }
  }

  void WatchDoors(double now) {
    if (!destinations_) return;
    for (DoorWatch& door : doors_) {
      const Destination& destination = destinations_->Destinations[door.destination];
      if (door.knownSince < 0 && destination.HasCollideWDoor()) {
        door.knownSince = now;
        door.breakable = !destination.IsDoorSolid();
      }
    }
    for (BotTrack& bot : bots_) {
      const BaseAIController* controller = bot.controller.Get();
      if (!controller || bot.done) continue;
      const qv::Vec3 position = controller->transform().position();
      const DoorWatch* passed = nullptr;
      for (const DoorWatch& door : doors_) {
        if (bot.lastZ < door.z && position.z >= door.z &&
            (!passed || std::abs(door.x - position.x) < std::abs(passed->x - position.x))) {
          passed = &door;
        }
      }
      bot.lastZ = position.z;
      if (!passed) continue;
      bool rowKnown = false;
      for (const DoorWatch& door : doors_) {
        rowKnown = rowKnown || (std::abs(door.z - passed->z) < 0.5f && door.breakable && door.knownSince >= 0 &&
                                door.knownSince < now - kKnownBefore);
      }
      if (!rowKnown) continue;
      ++result_.laterDoorPasses;
      if (passed->breakable && passed->knownSince >= 0 && passed->knownSince < now - kKnownBefore) {
        ++result_.knownDoorPasses;
      }
    }
  }

  // Every timelineSeconds_: how many bots are still in and at which heights they stand (to the
  // nearest 5 units: the floors of a layered arena), the eliminations so far.
  void PrintTimeline(double now) {
    if (timelineSeconds_ <= 0 || now - goTime_ < nextTimeline_) return;
    for (const BotTrack& bot : bots_) {
      BaseAIController* controller = bot.controller.Get();
      if (bot.index != tracedBot_ || bot.done || !controller) continue;
      const qv::Vec3 position = controller->transform().position();
      const qv::Vec3 destination = controller->GetCurrentDestination();
      const qv::Transform* ground = GroundOf(*controller);
      const qv::Vec3 velocity = controller->Motor->BaseVelocity();
      std::printf("  %5.1f s: bot %d at %.1f %.1f %.1f moving %.1f %.1f %.1f, %s %s, input %.1f, "
                  "heading for %.1f %.1f %.1f\n",
                  now - goTime_, bot.index, position.x, position.y, position.z, velocity.x, velocity.y, velocity.z,
                  controller->Motor->GroundingStatus().isStableOnGround ? "on" : "off",
                  ground ? ground->gameObject().name().c_str() : "nothing",
                  qv::Magnitude(controller->motionState._moveInputVector), destination.x, destination.y,
                  destination.z);
    }
    nextTimeline_ += timelineSeconds_;
    std::vector<std::pair<int, int>> heights;  // height, bots there
    int in = 0;
    for (const BotTrack& bot : bots_) {
      if (bot.done) continue;
      ++in;
      const int height = 5 * static_cast<int>(std::lround(bot.controller->transform().position().y / 5));
      auto at = std::find_if(heights.begin(), heights.end(), [height](const auto& h) { return h.first == height; });
      if (at == heights.end()) {
        heights.push_back({height, 1});
      } else {
        ++at->second;
      }
    }
    std::sort(heights.begin(), heights.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("  %5.1f s: %2zu out, %2d bots in:", now - goTime_, result_.eliminationSeconds.size(), in);
    for (const auto& [height, count] : heights) std::printf(" %d at y %d,", count, height);
    for (const HexGrid* grid : grids_) {
      const auto alive = std::count_if(grid->hexCells.begin(), grid->hexCells.end(),
                                       [](const auto& cell) { return cell.second.isAlive; });
      std::printf(" | %s %zd of %zu cells", grid->gameObject().name().c_str(), alive, grid->hexCells.size());
    }
    std::printf("\n");
  }

  bool Begin(qv::World& world, double now) {
    running_ = true;
    goTime_ = now;
    ranks_ = world.FindObjectOfType<RankManager>();
    const auto* spawner = world.FindObjectOfType<Pooler>(true);
    if (!ranks_ || !spawner) {
      Decide(world, Outcome::Failed, "the round runs without a qualification service or a spawner");
      return false;
    }
    for (const qv::Ref<qv::GameObject>& character : spawner->allDinoPool) {
      BaseAIController* controller = character ? character->GetComponentInChildren<BaseAIController>(true) : nullptr;
      if (!controller) continue;  // the player
      bots_.push_back({controller, controller->index, controller->transform().position(), nullptr, qv::Vec3(0), now});
      bots_.back().lastZ = controller->transform().position().z;
    }
    soccer_ = world.FindObjectOfType<SoccerGameManager>();
    grids_ = world.FindObjectsOfType<HexGrid>();
    destinations_ = world.FindObjectOfType<DestinationManager>();
    if (destinations_ && !soccer_) {
      for (int i = 0; i < static_cast<int>(destinations_->Destinations.size()); ++i) {
        if (!destinations_->isDoorDash(i)) continue;
        const qv::Vec3 position = destinations_->getPosWithIndex(i);
        doors_.push_back({i, position.x, position.z});
      }
    }
    return true;
  }

  void Sample(double now) {
    while (static_cast<int>(result_.eliminationSeconds.size()) < ranks_->eliminatedCount) {
      result_.eliminationSeconds.push_back(now - goTime_);
    }
    for (BotTrack& bot : bots_) {
      if (bot.done) continue;
      const BaseAIController* controller = bot.controller.Get();
      // Out of a survival round, a bot's character is put away.
      if (!controller || !controller->gameObject().activeInHierarchy()) {
        bot.done = true;
        continue;
      }
      if (controller->finish) {
        bot.done = true;
        if (controller->rank >= 1 && controller->rank <= kQuota) result_.botFinishSeconds.push_back(now - goTime_);
        continue;
      }
      const qv::Vec3 position = controller->transform().position();
      const qv::Vec3 up = controller->Motor ? controller->Motor->CharacterUp() : qv::axis::up;
      const qv::Vec3 anchor = bot.anchorGround ? bot.anchorGround->TransformPoint(bot.anchorOnGround) : bot.anchor;
      // Dropping through the floors below is not standing still.
      const qv::Vec3 moved = position - anchor;
      const bool dropped = std::abs(glm::dot(moved, up)) >= kStillRadius;
      const bool holdsStill = qv::SqrMagnitude(controller->motionState._moveInputVector) == 0;
      if (holdsStill || qv::Magnitude(qv::ProjectOnPlane(moved, up)) >= kStillRadius || dropped) {
        bot.anchor = position;
        bot.anchorGround = GroundOf(*controller);
        if (bot.anchorGround) bot.anchorOnGround = bot.anchorGround->InverseTransformPoint(position);
        bot.anchorTime = now;
      } else if (now - bot.anchorTime > bot.longestStill) {
        bot.longestStill = now - bot.anchorTime;
        bot.longestStillSpot = bot.anchor;
      }
    }
  }

  static qv::Transform* GroundOf(const BaseAIController& controller) {
    if (!controller.Motor) return nullptr;
    qv::Collider* ground = qv::PhysicsSystem::Of(controller.world()).ColliderOf(controller.Motor->GroundingStatus().groundBody);
    return ground ? &ground->transform() : nullptr;
  }

  void End(qv::World& world, double now) {
    result_.roundSeconds = now - goTime_;
    result_.clockRanOut = game_->time <= 0;
    result_.finishers = std::min(ranks_->qualifiedCount, kQuota);
    result_.playerQualified = ranks_->playerFinishRank <= kQuota;
    result_.playerRank = result_.playerQualified ? ranks_->playerFinishRank : ranks_->PlayerRank;
    for (const CrownWatch& watch : crowns_) result_.holdSeconds.push_back(now - watch.since);
    if (const SoccerGameManager* soccer = soccer_.Get()) {
      result_.soccer = true;
      result_.goals = soccer->teamScore;
      result_.scoreDecided = soccer->isGameFinish;
      result_.playerTeam = soccer->player ? soccer->player->teamId : 0;
      result_.playerQualified = soccer->isGameFinish && soccer->teamScore[result_.playerTeam] >= soccer->maxScoreFinishGame;
      result_.playerRank = soccer->currentPlayerRank;
    } else if (result_.survival) {
      result_.targetReached = ranks_->playerCount - ranks_->eliminatedCount == kQuota;
      result_.playerQualified = result_.targetReached;
      result_.playerRank = result_.targetReached ? kQuota : ranks_->playerCount - ranks_->eliminatedCount + 1;
    }
    // The round ends while a turn's result shows, before the turn count moves on.
    if (const auto* memory = world.FindObjectOfType<MemoryMatchingManager>()) result_.memoryTurns = memory->CurrentTurn() + 1;
    for (const BotTrack& bot : bots_) {
      if (bot.longestStill > result_.longestStill) {
        result_.longestStill = bot.longestStill;
        result_.longestStillBot = bot.index;
        result_.longestStillSpot = bot.longestStillSpot;
      }
      if (bot.longestStill > kLongestAllowedStill) ++result_.botsStillTooLong;
    }
    Decide(world, Outcome::RoundPlayed, "");
  }

  void Decide(qv::World& world, Outcome outcome, std::string problem) {
    result_.outcome = outcome;
    result_.problem = std::move(problem);
    world.RequestQuit();
  }

  std::string roundScene_;
  double timelineSeconds_ = 0;
  double nextTimeline_ = 0;
  int tracedBot_ = -1;  // roster index of a bot whose every step the timeline prints
  bool running_ = false;
  double goTime_ = 0;
  qv::Ref<GameManager> game_;
  qv::Ref<RankManager> ranks_;
  std::vector<BotTrack> bots_;
  qv::Ref<DestinationManager> destinations_;
  qv::Ref<SoccerGameManager> soccer_;
  std::vector<HexGrid*> grids_;  // the floors of a hexagon arena, alive while its scene is
  std::vector<DoorWatch> doors_;
  std::vector<CrownWatch> crowns_;
  RunResult result_;
};

// One match, from start-up through the lobby to the end of round 1, in a data directory of its own
// so that no run inherits another's profile.
RunResult PlayRoundOne(const std::string& map, uint32_t seed, const std::string& assetsDir,
                       const std::filesystem::path& dataRoot, double timelineSeconds, int tracedBot) {
  const std::filesystem::path dataDir = dataRoot / (map + "-" + std::to_string(seed));
  std::filesystem::remove_all(dataDir);

  AppOptions options;
  options.headless = true;
  options.seed = seed;
  options.dataDir = dataDir.string();
  options.assetsDir = assetsDir;
  options.seconds = kGameSecondsLimit;
  options.logLevel = "error";
  options.matches = 1;
  options.autopilot = true;
  options.roundScene = map;

  RoundWatcher watcher(map, timelineSeconds, tracedBot);
  GameApp app(options);
  app.SetFrameObserver([&watcher](qv::World& world) { watcher.Observe(world); });
  const int exitCode = app.Run();
  RunResult result = watcher.result();
  if (result.outcome == Outcome::Undecided) {
    result.outcome = Outcome::Failed;
    result.problem = exitCode != 0 ? "the game stopped with exit code " + std::to_string(exitCode)
                                   : "no round ended within " + std::to_string(static_cast<int>(kGameSecondsLimit)) +
                                         " game seconds";
  }
  return result;
}

void PrintRun(const std::string& map, uint32_t seed, const RunResult& run) {
  std::printf("%-7s seed %3u: ", map.c_str(), seed);
  if (run.outcome == Outcome::Failed) {
    std::printf("no result: %s\n", run.problem.c_str());
    return;
  }
  if (run.soccer) {
    std::printf("%s after %5.1f s, goals blue %d orange %d | player (%s) %s, rank %d, %zu bots out",
                run.scoreDecided ? "won on goals" : "player out  ", run.roundSeconds, run.goals[0], run.goals[1],
                run.playerTeam == 0 ? "blue" : "orange", run.playerQualified ? "won " : "lost", run.playerRank,
                run.eliminationSeconds.size());
    std::printf(" | longest still %4.1f s (bot %d at x %.1f y %.1f z %.1f), over %.0f s: %d\n", run.longestStill,
                run.longestStillBot, run.longestStillSpot.x, run.longestStillSpot.y, run.longestStillSpot.z,
                kLongestAllowedStill, run.botsStillTooLong);
    return;
  }
  if (run.timed) {
    std::printf("%s after %5.1f s, %2d holders placed | player %2d %-9s | %3d steals",
                run.clockRanOut ? "decided at the clock" : "ended early         ", run.roundSeconds, run.finishers,
                run.playerRank, run.playerQualified ? "qualified" : "out", run.steals);
    if (std::optional<Spread> holds = SpreadOf(run.holdSeconds)) {
      std::printf(", a crown kept s med %4.1f max %4.1f", holds->median, holds->max);
    }
    std::printf(" | longest still %4.1f s (bot %d at x %.1f z %.1f), over %.0f s: %d\n", run.longestStill,
                run.longestStillBot, run.longestStillSpot.x, run.longestStillSpot.z, kLongestAllowedStill,
                run.botsStillTooLong);
    return;
  }
  if (run.survival) {
    std::printf("%s after %5.1f s, %2zu out", run.targetReached ? "survivors' target" : "player out       ",
                run.roundSeconds, run.eliminationSeconds.size());
    if (run.memoryTurns > 0) std::printf(" in %d turns", run.memoryTurns);
    if (!run.eliminationSeconds.empty()) {
      std::printf(" from %5.1f to %5.1f s", run.eliminationSeconds.front(), run.eliminationSeconds.back());
    }
    std::printf(" | longest still %4.1f s (bot %d at x %.1f y %.1f z %.1f), over %.0f s: %d\n", run.longestStill,
                run.longestStillBot, run.longestStillSpot.x, run.longestStillSpot.y, run.longestStillSpot.z,
                kLongestAllowedStill, run.botsStillTooLong);
    return;
  }
  std::printf("%2d/%d places %s %4.1f s, %2zu bots | player %2d %-9s | ", run.finishers, kQuota,
              run.clockRanOut ? "when the clock ran out at" : "filled before the clock in", run.roundSeconds,
              run.botFinishSeconds.size(), run.playerRank, run.playerQualified ? "qualified" : "out");
  if (std::optional<Spread> times = SpreadOf(run.botFinishSeconds)) {
    std::printf("finish s min %5.1f med %5.1f max %5.1f IQR %4.1f sd %4.1f | ", times->min, times->median, times->max,
                times->interquartile, times->deviation);
  } else {
    std::printf("finish s: too few to spread | ");
  }
  std::printf("longest still %4.1f s (bot %d at x %.1f z %.1f), over %.0f s: %d", run.longestStill,
              run.longestStillBot, run.longestStillSpot.x, run.longestStillSpot.z, kLongestAllowedStill,
              run.botsStillTooLong);
  if (run.laterDoorPasses > 0) {
    std::printf(" | known breakable door %d of %d later passes", run.knownDoorPasses, run.laterDoorPasses);
  }
  std::printf("\n");
}

struct MapSummary {
  int runs = 0;
  int failedRuns = 0;
  int quotaFilled = 0;
  int fewestFinishers = kQuota;
  int playerQualified = 0;
  int bunchedRuns = 0;
  std::vector<double> allFinishSeconds;
  std::vector<double> runInterquartiles;
  double longestStill = 0;
  int botsStillTooLong = 0;
  int runsWithStillBots = 0;
  int laterDoorPasses = 0;
  int knownDoorPasses = 0;
  bool survival = false;
  int targetReached = 0;
  std::vector<double> roundSeconds;
  std::vector<double> eliminationSpans;  // first to last elimination of each run with two or more
  int burstRuns = 0;
  bool soccer = false;
  int scoreDecided = 0;
  int bothScored = 0;
  int playerWon = 0;
  std::array<std::vector<double>, 2> goals;  // per side, one figure per run
  std::vector<double> botsOut;
  std::vector<double> memoryTurns;
  int memoryTurnsOutside = 0;  // runs outside kFewestMemoryTurns to kMostMemoryTurns
  bool timed = false;
  int decidedAtClock = 0;
  std::vector<double> stealsPerRun;
  std::vector<double> holdSeconds;

  void Add(const RunResult& run) {
    ++runs;
    if (run.outcome != Outcome::RoundPlayed) {
      ++failedRuns;
      return;
    }
    if (run.soccer) {
      soccer = true;
      if (run.scoreDecided) ++scoreDecided;
      if (run.goals[0] > 0 && run.goals[1] > 0) ++bothScored;
      if (run.playerQualified) ++playerWon;
      for (size_t side = 0; side < goals.size(); ++side) goals[side].push_back(run.goals[side]);
      botsOut.push_back(static_cast<double>(run.eliminationSeconds.size()));
      roundSeconds.push_back(run.roundSeconds);
      longestStill = std::max(longestStill, run.longestStill);
      botsStillTooLong += run.botsStillTooLong;
      if (run.botsStillTooLong > 0) ++runsWithStillBots;
      return;
    }
    if (run.timed) {
      timed = true;
      if (run.clockRanOut) ++decidedAtClock;
      if (run.playerQualified) ++playerQualified;
      roundSeconds.push_back(run.roundSeconds);
      stealsPerRun.push_back(run.steals);
      holdSeconds.insert(holdSeconds.end(), run.holdSeconds.begin(), run.holdSeconds.end());
      longestStill = std::max(longestStill, run.longestStill);
      botsStillTooLong += run.botsStillTooLong;
      if (run.botsStillTooLong > 0) ++runsWithStillBots;
      return;
    }
    if (run.survival) {
      survival = true;
      if (run.targetReached) ++targetReached;
      roundSeconds.push_back(run.roundSeconds);
      longestStill = std::max(longestStill, run.longestStill);
      botsStillTooLong += run.botsStillTooLong;
      if (run.botsStillTooLong > 0) ++runsWithStillBots;
      if (run.eliminationSeconds.size() >= 2) {
        const double span = run.eliminationSeconds.back() - run.eliminationSeconds.front();
        eliminationSpans.push_back(span);
        if (span < kBunchedBelowSeconds) ++burstRuns;
      }
      if (run.memoryTurns > 0) {
        memoryTurns.push_back(run.memoryTurns);
        if (run.memoryTurns < kFewestMemoryTurns || run.memoryTurns > kMostMemoryTurns) ++memoryTurnsOutside;
      }
      return;
    }
    if (run.finishers == kQuota && !run.clockRanOut) ++quotaFilled;
    fewestFinishers = std::min(fewestFinishers, run.finishers);
    if (run.playerQualified) ++playerQualified;
    allFinishSeconds.insert(allFinishSeconds.end(), run.botFinishSeconds.begin(), run.botFinishSeconds.end());
    // Too few finishers to spread is the quota's miss, not a bunch.
    if (std::optional<Spread> times = SpreadOf(run.botFinishSeconds)) {
      runInterquartiles.push_back(times->interquartile);
      if (times->interquartile < kBunchedBelowSeconds) ++bunchedRuns;
    }
    longestStill = std::max(longestStill, run.longestStill);
    botsStillTooLong += run.botsStillTooLong;
    if (run.botsStillTooLong > 0) ++runsWithStillBots;
    laterDoorPasses += run.laterDoorPasses;
    knownDoorPasses += run.knownDoorPasses;
  }

  void PrintSurvival(const std::string& map, double wallSeconds) const {
    const int played = runs - failedRuns;
    std::printf("%s summary, %d of %d runs played in %.1f s wall: survivors' target reached in %d, player out "
                "first in %d",
                map.c_str(), played, runs, wallSeconds, targetReached, played - targetReached);
    if (std::optional<Spread> seconds = SpreadOf(roundSeconds)) {
      std::printf("; round s min %.1f med %.1f max %.1f", seconds->min, seconds->median, seconds->max);
    }
    if (std::optional<Spread> spans = SpreadOf(eliminationSpans)) {
      std::printf("; first to last elimination s min %.1f med %.1f max %.1f", spans->min, spans->median, spans->max);
    }
    if (std::optional<Spread> turns = SpreadOf(memoryTurns)) {
      std::printf("; turns min %.0f med %.0f max %.0f", turns->min, turns->median, turns->max);
    }
    std::printf("; longest still %.1f s, bots over %.0f s: %d, in %d of the runs\n", longestStill,
                kLongestAllowedStill, botsStillTooLong, runsWithStillBots);
    std::vector<std::string> misses;
    const std::string ofRuns = " of " + std::to_string(runs) + " runs";
    if (failedRuns > 0) misses.push_back("no result in " + std::to_string(failedRuns) + ofRuns);
    if (botsStillTooLong > 0) {
      misses.push_back("bots stood still too long in " + std::to_string(runsWithStillBots) + ofRuns);
    }
    if (burstRuns > 0) misses.push_back("eliminations in one burst in " + std::to_string(burstRuns) + ofRuns);
    if (memoryTurnsOutside > 0) {
      misses.push_back("outside " + std::to_string(kFewestMemoryTurns) + " to " + std::to_string(kMostMemoryTurns) +
                       " turns in " + std::to_string(memoryTurnsOutside) + ofRuns);
    }
    PrintVerdict(map, misses);
  }

  // Soccer: every round decided on goals (a side at the winning score) unless the player fell
  // off first, and both sides on the score sheet in most rounds.
  void PrintSoccer(const std::string& map, double wallSeconds) const {
    const int played = runs - failedRuns;
    std::printf("%s summary, %d of %d runs played in %.1f s wall: decided on goals in %d, the player out first in "
                "%d; both sides scored in %d; player's side won %d",
                map.c_str(), played, runs, wallSeconds, scoreDecided, played - scoreDecided, bothScored, playerWon);
    double total[2] = {0, 0};
    for (size_t side = 0; side < goals.size(); ++side) {
      for (double figure : goals[side]) total[side] += figure;
    }
    std::printf("; goals blue %.0f, orange %.0f", total[0], total[1]);
    if (std::optional<Spread> seconds = SpreadOf(roundSeconds)) {
      std::printf("; round s min %.1f med %.1f max %.1f", seconds->min, seconds->median, seconds->max);
    }
    if (std::optional<Spread> out = SpreadOf(botsOut)) {
      std::printf("; bots fallen in per run min %.0f med %.0f max %.0f", out->min, out->median, out->max);
    }
    std::printf("; longest still %.1f s, bots over %.0f s: %d, in %d of the runs\n", longestStill,
                kLongestAllowedStill, botsStillTooLong, runsWithStillBots);
    std::vector<std::string> misses;
    const std::string ofRuns = " of " + std::to_string(runs) + " runs";
    if (failedRuns > 0) misses.push_back("no result in " + std::to_string(failedRuns) + ofRuns);
    if (scoreDecided < played) misses.push_back("undecided on goals in " + std::to_string(played - scoreDecided) + ofRuns);
    if (2 * bothScored <= played) misses.push_back("both sides scored in only " + std::to_string(bothScored) + ofRuns);
    if (botsStillTooLong > 0) {
      misses.push_back("bots stood still too long in " + std::to_string(runsWithStillBots) + ofRuns);
    }
    PrintVerdict(map, misses);
  }

  void PrintTimed(const std::string& map, double wallSeconds) const {
    const int played = runs - failedRuns;
    std::printf("%s summary, %d of %d runs played in %.1f s wall: decided at the clock in %d; player qualified in %d",
                map.c_str(), played, runs, wallSeconds, decidedAtClock, playerQualified);
    if (std::optional<Spread> seconds = SpreadOf(roundSeconds)) {
      std::printf("; round s min %.1f max %.1f", seconds->min, seconds->max);
    }
    if (std::optional<Spread> steals = SpreadOf(stealsPerRun)) {
      std::printf("; steals per round min %.0f med %.0f max %.0f", steals->min, steals->median, steals->max);
    }
    if (std::optional<Spread> holds = SpreadOf(holdSeconds)) {
      std::printf("; a crown kept s med %.1f IQR %.1f max %.1f", holds->median, holds->interquartile, holds->max);
    }
    std::printf("; longest still %.1f s, bots over %.0f s: %d, in %d of the runs\n", longestStill,
                kLongestAllowedStill, botsStillTooLong, runsWithStillBots);
    std::vector<std::string> misses;
    const std::string ofRuns = " of " + std::to_string(runs) + " runs";
    if (failedRuns > 0) misses.push_back("no result in " + std::to_string(failedRuns) + ofRuns);
    if (decidedAtClock < played) {
      misses.push_back("ended before the clock in " + std::to_string(played - decidedAtClock) + ofRuns);
    }
    if (botsStillTooLong > 0) {
      misses.push_back("bots stood still too long in " + std::to_string(runsWithStillBots) + ofRuns);
    }
    PrintVerdict(map, misses);
  }

  static void PrintVerdict(const std::string& map, const std::vector<std::string>& misses) {
    if (misses.empty()) {
      std::printf("%s: meets the bar\n\n", map.c_str());
      return;
    }
    std::printf("%s: misses the bar:", map.c_str());
    for (size_t i = 0; i < misses.size(); ++i) std::printf("%s %s", i ? ";" : "", misses[i].c_str());
    std::printf("\n\n");
  }

  void Print(const std::string& map, double wallSeconds) const {
    if (soccer) {
      PrintSoccer(map, wallSeconds);
      return;
    }
    if (survival) {
      PrintSurvival(map, wallSeconds);
      return;
    }
    if (timed) {
      PrintTimed(map, wallSeconds);
      return;
    }
    const int played = runs - failedRuns;
    std::printf("%s summary, %d of %d runs played in %.1f s wall: quota filled before the clock in %d "
                "(fewest finishers %d); player qualified in %d",
                map.c_str(), played, runs, wallSeconds, quotaFilled, fewestFinishers, playerQualified);
    if (std::optional<Spread> times = SpreadOf(allFinishSeconds)) {
      std::printf("; bot finish s over all runs min %.1f med %.1f max %.1f", times->min, times->median, times->max);
    }
    if (std::optional<Spread> interquartiles = SpreadOf(runInterquartiles)) {
      std::printf("; IQR per run min %.1f med %.1f max %.1f s", interquartiles->min, interquartiles->median,
                  interquartiles->max);
    }
    std::printf("; longest still %.1f s, bots over %.0f s: %d, in %d of the runs", longestStill,
                kLongestAllowedStill, botsStillTooLong, runsWithStillBots);
    if (laterDoorPasses > 0) {
      std::printf("; later bots of a row through a known breakable door: %d of %d (%.0f %%)", knownDoorPasses,
                  laterDoorPasses, 100.0 * knownDoorPasses / laterDoorPasses);
    }
    std::printf("\n");

    std::vector<std::string> misses;
    const std::string ofRuns = " of " + std::to_string(runs) + " runs";
    if (failedRuns > 0) misses.push_back("no result in " + std::to_string(failedRuns) + ofRuns);
    if (quotaFilled < played) misses.push_back("quota short in " + std::to_string(played - quotaFilled) + ofRuns);
    if (botsStillTooLong > 0) {
      misses.push_back("bots stood still too long in " + std::to_string(runsWithStillBots) + ofRuns);
    }
    if (bunchedRuns > 0) misses.push_back("finishes bunched in " + std::to_string(bunchedRuns) + ofRuns);
    PrintVerdict(map, misses);
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> maps = {"Race1",  "Race2",    "Race3",   "Race4",       "SeeSaw",
                                   "DoorDash", "TileFall", "Hexagon", "StatuesGame", "MemoryMatching",
                                   "Soccer",   "Planet",     "CrownSteal", "BlockParty"};
  int seeds = 20;
  uint32_t firstSeed = 1;
  std::string assetsDir;
  double timelineSeconds = 0;
  int tracedBot = -1;
  CLI::App cli{"Bot quality per course map: seeded round-1 races, the real game headless with the autopilot"};
  cli.add_option("--maps", maps, "round scenes to race, comma separated")->delimiter(',');
  cli.add_option("--seeds", seeds, "runs per map")->check(CLI::PositiveNumber);
  cli.add_option("--first-seed", firstSeed, "seed of the first run; the others follow it");
  cli.add_option("--assets", assetsDir, "assets folder to play, instead of the checkout's");
  cli.add_option("--timeline", timelineSeconds,
                 "every this many seconds of a round, print where its bots stand and how many are out");
  cli.add_option("--trace-bot", tracedBot, "with --timeline, also where this bot (roster index) stands and heads");
  CLI11_PARSE(cli, argc, argv);

  const std::filesystem::path dataRoot =
      std::filesystem::temp_directory_path() / ("quorvix-bot-quality-" + std::to_string(getpid()));
  bool everyRunPlayed = true;
  for (const std::string& map : maps) {
    const auto started = std::chrono::steady_clock::now();
    MapSummary summary;
    for (int run = 0; run < seeds; ++run) {
      const uint32_t seed = firstSeed + static_cast<uint32_t>(run);
      const RunResult result = PlayRoundOne(map, seed, assetsDir, dataRoot, timelineSeconds, tracedBot);
      if (result.outcome == Outcome::NotACourse) {
        std::printf("%s: not a course yet (its scene has no destinations); skipped\n\n", map.c_str());
        break;
      }
      // Every seed would fail the same way before the race: the scene is missing or held back.
      if (result.outcome == Outcome::Failed && !result.reachedRoundScene) {
        std::printf("%s: its round scene never loaded (%s); skipped\n\n", map.c_str(), result.problem.c_str());
        everyRunPlayed = false;
        break;
      }
      PrintRun(map, seed, result);
      std::fflush(stdout);
      summary.Add(result);
      if (result.outcome == Outcome::Failed) everyRunPlayed = false;
    }
    if (summary.runs > 0) {
      summary.Print(map, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    std::fflush(stdout);
  }
  std::filesystem::remove_all(dataRoot);
  return everyRunPlayed ? 0 : 1;
}
