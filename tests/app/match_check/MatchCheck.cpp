// Checks the events of headless matches (one or more --events files, each holding whole matches)
// for what a fair match owes the player, and prints what it saw:
//   - no two characters get the same rank in one round;
//   - a player out in round 1 or 2 is ranked beyond that round's quota (20, 10), where the round
//     started with more characters than that;
//   - the result screen pays for the player's last rank, and "game_over" reports that rank with
//     "Win" only for the first three and a frame rate above 0;
//   - the summary after each round names that round's map.
//
//   match_check [--min-three-round N] EVENTS_FILE...
// With --min-three-round, fewer than N matches that reached round 3 is a fault too.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "profile/GameData.h"

namespace {

using Json = nlohmann::json;

struct Round {
  int round = 0;
  int map = -1;
  std::string scene;
  int characters = 0;  // at its start
  std::map<int, int> rankCount;  // rank -> characters given it
};

struct SceneFigures {
  int rounds = 0;
  int playerOut = 0;
  int lowestOutRank = 0;  // 0 while the player was never out there
};

struct Tally {
  std::map<int, int> roundsByNumber;
  std::map<std::string, SceneFigures> byScene;
  int files = 0;
  int matches = 0;
  int threeRoundMatches = 0;
  int rounds = 0;
  int eliminations = 0;
  int gameOvers = 0;
  int summaries = 0;
  int lowestFps = -1;
  std::vector<std::string> faults;
};

int QuotaOf(int round) { return round == 1 ? 20 : round == 2 ? 10 : 0; }

class MatchReader {
 public:
  MatchReader(std::string file, Tally& tally) : file_(std::move(file)), tally_(tally) {}

  void Read(const Json& event) {
    const std::string type = event.value("type", "");
    if (type == "round_started") {
      rounds_.push_back(
          {event.value("round", 0), event.value("map", -1), event.value("scene", ""), event.value("characters", 0), {}});
      ++tally_.rounds;
      ++tally_.roundsByNumber[rounds_.back().round];
      ++tally_.byScene[rounds_.back().scene].rounds;
    } else if (type == "rank" && !rounds_.empty()) {
      Round& round = rounds_.back();
      const int rank = event.value("rank", 0);
      if (++round.rankCount[rank] == 2) Fault("round " + std::to_string(round.round) + " gave rank " +
                                              std::to_string(rank) + " twice");
      if (event.value("player", false)) lastPlayerRank_ = rank;
    } else if (type == "round_over" && !rounds_.empty()) {
      const int round = rounds_.back().round;
      const int playerRank = event.value("playerRank", -1);
      const bool qualified = event.value("playerQualified", false);
      // A round that starts with no more characters than its quota (Soccer's ten) decides the
      // match by its own rules.
      const int quota = rounds_.back().characters > QuotaOf(round) ? QuotaOf(round) : 0;
      if (!qualified) {
        ++tally_.eliminations;
        SceneFigures& figures = tally_.byScene[rounds_.back().scene];
        ++figures.playerOut;
        if (figures.lowestOutRank == 0 || playerRank < figures.lowestOutRank) figures.lowestOutRank = playerRank;
      }
      if (!qualified && quota > 0 && playerRank <= quota) {
        Fault("round " + std::to_string(round) + ": the player is out with rank " + std::to_string(playerRank) +
              ", within the quota of " + std::to_string(quota));
      }
    } else if (type == "analytics" && event.value("name", "") == "game_over") {
      ++tally_.gameOvers;
      const Json& params = event["params"];
      const int progress = params.value("progress", -1);
      const std::string result = params.value("result", "");
      if ((progress > 3) != (result == "Lose")) {
        Fault("\"game_over\" with progress " + std::to_string(progress) + " says " + result);
      }
      const int fps = params.value("fps", 0);
      if (fps <= 0) Fault("\"game_over\" carries fps " + std::to_string(fps));
      if (tally_.lowestFps < 0 || fps < tally_.lowestFps) tally_.lowestFps = fps;
    } else if (type == "roster_trimmed" && !rounds_.empty()) {
      ++tally_.summaries;
      const Round& round = rounds_.back();
      const int map = event.value("map", -1);
      if (map != round.map) {
        Fault("the summary after round " + std::to_string(round.round) + " names map " + std::to_string(map) +
              ", the round played map " + std::to_string(round.map));
      }
    } else if (type == "match_over") {
      EndMatch(event);
    }
  }

 private:
  void EndMatch(const Json& event) {
    ++tally_.matches;
    if (!rounds_.empty() && rounds_.back().round == 3) ++tally_.threeRoundMatches;
    const int rank = event.value("rank", -1);
    if (rank != lastPlayerRank_) {
      Fault("the result screen pays rank " + std::to_string(rank) + ", the player's last rank is " +
            std::to_string(lastPlayerRank_));
    }
    const int clamped = std::clamp(rank, 1, quorvix::GameData::kRanks);
    if (event.value("gold", -1) != quorvix::GameData::RankToGold[clamped - 1]) {
      Fault("the result screen pays " + std::to_string(event.value("gold", -1)) + " gold for rank " +
            std::to_string(rank));
    }
    rounds_.clear();
    lastPlayerRank_ = -1;
  }

  void Fault(const std::string& what) {
    tally_.faults.push_back(file_ + ", match " + std::to_string(tally_.matches + 1) + ": " + what);
  }

  std::string file_;
  Tally& tally_;
  std::vector<Round> rounds_;
  int lastPlayerRank_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  int minThreeRound = 0;
  if (argc > 2 && std::string(argv[1]) == "--min-three-round") {
    minThreeRound = std::atoi(argv[2]);
    first = 3;
  }
  if (argc <= first) {
    std::fprintf(stderr, "usage: match_check [--min-three-round N] EVENTS_FILE...\n");
    return 2;
  }
  Tally tally;
  for (int i = first; i < argc; ++i) {
    std::ifstream in(argv[i]);
    if (!in) {
      std::fprintf(stderr, "match_check: cannot read %s\n", argv[i]);
      return 2;
    }
    ++tally.files;
    MatchReader reader(argv[i], tally);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.empty()) continue;
      Json event = Json::parse(line, nullptr, false);
      if (event.is_discarded()) {
        std::fprintf(stderr, "match_check: %s:%d is not JSON\n", argv[i], number);
        return 2;
      }
      reader.Read(event);
    }
  }
  std::printf("%d files, %d matches, %d rounds, %d rounds the player went out of, %d summaries, "
              "%d \"game_over\" events, lowest fps %d\n",
              tally.files, tally.matches, tally.rounds, tally.eliminations, tally.summaries, tally.gameOvers,
              tally.lowestFps);
  std::printf("  %d matches reached round 3\n", tally.threeRoundMatches);
  if (tally.threeRoundMatches < minThreeRound) {
    tally.faults.push_back("only " + std::to_string(tally.threeRoundMatches) + " matches reached round 3, not " +
                           std::to_string(minThreeRound));
  }
  for (const auto& [round, count] : tally.roundsByNumber) std::printf("  round %d played %d times\n", round, count);
  for (const auto& [scene, figures] : tally.byScene) {
    std::printf("  %-10s %3d rounds, the player out of %d", scene.c_str(), figures.rounds, figures.playerOut);
    if (figures.playerOut > 0) std::printf(" (best rank when out: %d)", figures.lowestOutRank);
    std::printf("\n");
  }
  for (const std::string& fault : tally.faults) std::printf("FAULT %s\n", fault.c_str());
  if (tally.matches == 0) {
    std::printf("FAULT no match was played to its end\n");
    return 1;
  }
  return tally.faults.empty() ? 0 : 1;
}
