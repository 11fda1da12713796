// Durability of what a player has earned: plays headless matches with the autopilot and kills the
// game with SIGKILL at random moments, over and over, on one data folder per series. After every
// kill the preference store must open and pass SQLite's integrity check, the profile record must
// read, and nothing booked may have gone backwards: gold, level and experience, the map history.
//
//   bench_durability [--kills N] [--series S] [--game PATH] [--folder DIR] [--longest-run SECONDS]
//
// Prints one line per series and a summary; exits 1 when any check failed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Every series has its own thread, data folder and SeriesResult, so the threads share nothing but
// the options, which they only read. RunSeries starts the game as a child process, kills it after
// a random wait, lets Inspect turn the folder into a Verdict, and has WentBack compare that with
// the last state that passed. The folder is kept between the kills of a series, so each game
// starts from what the killed one left behind. main splits the kills over the series, joins the
// threads and adds up their results.
struct Options {
  int kills = 1000;
  int series = 6;
  std::string game = QV_SOURCE_DIR "/build/release/src/app/quorvix";
  fs::path folder = fs::temp_directory_path() / "quorvix-durability";
  double longestRun = 8.0;  // wall seconds before the kill, drawn uniformly from 0 to this
};

// What the store holds after a kill; nothing when it cannot be read.
struct Booked {
  int64_t gold = 0;
  int64_t level = 0;
  int64_t exp = 0;
  int64_t trophy = 0;
  std::string playedMaps;
};

// Inspect fills exactly one of the two on every return, so booked may be dereferenced once problem
// is known to be empty.
struct Verdict {
  std::optional<Booked> booked;
  std::string problem;  // empty: all checks passed
};

// A missing key and an SQL NULL both come back as nullopt, which leaves the caller's field at its
// zero default.
std::optional<std::string> Text(sqlite3* database, const char* key) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(database, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  std::optional<std::string> value;
  if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
    // The text belongs to the statement and dies with sqlite3_finalize, so it is copied into the
    // string first.
    value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  return value;
}

// Stops at the first problem. The child must already be dead and reaped, so that the store is read
// at rest.
Verdict Inspect(const fs::path& data) {
  Verdict verdict;
  // A file with this prefix fails the kill even when a sound prefs.db lies beside it, and goes on
  // failing later kills for as long as it stays in the folder.
  for (const auto& entry : fs::directory_iterator(data)) {
    if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) {
      verdict.problem = "the store was set aside as damaged: " + entry.path().filename().string();
      return verdict;
    }
  }
  const fs::path file = data / "prefs.db";
  if (!fs::exists(file)) {
    // All zeros passes while nothing has been booked. Once 50 gold has been seen, a vanished file
    // fails in WentBack as gold going from 50 to 0.
    verdict.booked = Booked{};  // killed before the first write
    return verdict;
  }
  sqlite3* database = nullptr;
  // Write access lets SQLite recover from the journal a killed writer leaves. Without the CREATE
  // flag a missing file is an error, not a new empty store.
  if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    verdict.problem = std::string("cannot open prefs.db: ") + sqlite3_errmsg(database);
    // A failed open normally still hands out a handle; it carries the error message and has to be
    // closed too.
    sqlite3_close(database);
    return verdict;
  }
  sqlite3_busy_timeout(database, 5000);
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &check, nullptr);
  // A sound database gives the single row "ok", a broken one gives descriptions of the damage, so
  // the first row decides.
  const bool whole = sqlite3_step(check) == SQLITE_ROW &&
                     std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!whole) {
    verdict.problem = "PRAGMA integrity_check failed";
    sqlite3_close(database);
    return verdict;
  }
  Booked booked;
  if (auto gold = Text(database, "TOTAL_COIN")) booked.gold = std::stoll(*gold);
  if (auto maps = Text(database, "PLAYED_MAP")) booked.playedMaps = *maps;
  if (auto profile = Text(database, "PlayerSaveData")) {
    // With exceptions off, broken JSON gives a discarded value. That is no object, so a
    // half-written record is reported below instead of throwing.
    const auto record = nlohmann::json::parse(*profile, nullptr, false);
    if (!record.is_object()) {
      verdict.problem = "the profile record does not read: " + profile->substr(0, 80);
      sqlite3_close(database);
      return verdict;
    }
    booked.level = record.value("Level", int64_t{0});
    booked.exp = record.value("Exp", int64_t{0});
    booked.trophy = record.value("Trophy", int64_t{0});
  }
  sqlite3_close(database);
  verdict.booked = booked;
  return verdict;
}

// Returns an empty string when nothing was lost. Level and experience are compared as a pair:
// 3/900 to 4/20 is progress, 4/20 to 4/10 is a loss.
std::string WentBack(const Booked& before, const Booked& after) {
  if (after.gold < before.gold) return "gold went from " + std::to_string(before.gold) + " to " + std::to_string(after.gold);
  if (after.level < before.level || (after.level == before.level && after.exp < before.exp)) {
    return "level and experience went from " + std::to_string(before.level) + "/" + std::to_string(before.exp) +
           " to " + std::to_string(after.level) + "/" + std::to_string(after.exp);
  }
  // Trophies may fall between kills; only a negative count is a failure.
  if (after.trophy < 0) return "trophies are negative";
  // A search pinned to position 0 is a prefix test: "ab" may grow to "abc" but not turn into "ac".
  // An empty history is a prefix of anything.
  if (after.playedMaps.rfind(before.playedMaps, 0) != 0) return "the map history lost entries";
  return {};
}

// kills includes the failed ones. last is the baseline for the next comparison and moves only when
// a kill passes.
struct SeriesResult {
  int kills = 0;
  int failures = 0;
  int bookingsSeen = 0;  // kills after which more gold was booked than before
  Booked last;
  std::string firstProblem;
};

SeriesResult RunSeries(const Options& options, int series, int kills) {
  SeriesResult result;
  const fs::path data = options.folder / ("series-" + std::to_string(series));
  // Leftovers of an earlier run would not match the all-zero baseline this series starts from.
  fs::remove_all(data);
  fs::create_directories(data);
  std::mt19937 random(static_cast<unsigned>(1000 + series));
  std::uniform_real_distribution<double> wait(0.0, options.longestRun);
  for (int kill = 0; kill < kills; ++kill) {
    // Each series has its own block of 100000 seeds: series 2, kill 4 gives 200005.
    const std::string seed = std::to_string(series * 100000 + kill + 1);
    const pid_t child = fork();
    if (child == 0) {
      freopen("/dev/null", "w", stdout);  // the match summaries
      const std::string dataArgument = data.string();
      execl(options.game.c_str(), options.game.c_str(), "--headless", "--autopilot", "--matches", "100000",
            "--seconds", "1000000", "--log-level", "off", "--seed", seed.c_str(), "--data-dir",
            dataArgument.c_str(), static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit skips the exit handlers and stdio buffers inherited
      // from the parent, and 127 tells the parent that the game never started.
      _exit(127);
    }
    // A short draw hits the start of the game, a long one hits play. SIGKILL cannot be caught, so
    // the game gets no chance to flush or close anything.
    std::this_thread::sleep_for(std::chrono::duration<double>(wait(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Reaps the child and makes sure it is gone before Inspect opens its store.
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
      std::fprintf(stderr, "cannot start %s\n", options.game.c_str());
      std::exit(2);
    }
    ++result.kills;
    Verdict verdict = Inspect(data);
    std::string problem = verdict.problem;
    if (problem.empty()) problem = WentBack(result.last, *verdict.booked);
    if (!problem.empty()) {
      ++result.failures;
      if (result.firstProblem.empty()) result.firstProblem = "kill " + std::to_string(kill + 1) + ": " + problem;
      // The baseline stays put after a failure: if gold drops from 500 to 300, later kills keep
      // failing until it is back at 500.
      continue;
    }
    if (verdict.booked->gold > result.last.gold) ++result.bookingsSeen;
    result.last = *verdict.booked;
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--kills") {
      options.kills = std::stoi(value);
    } else if (name == "--series") {
      options.series = std::stoi(value);
    } else if (name == "--game") {
      options.game = value;
    } else if (name == "--folder") {
      options.folder = value;
    } else if (name == "--longest-run") {
      options.longestRun = std::stod(value);
    } else {
      std::fprintf(stderr, "unknown option %s\n", name.c_str());
      return 2;
    }
  }
  const auto started = std::chrono::steady_clock::now();
  // Sized before any thread starts, so each thread writes its own slot and nothing is reallocated
  // under it.
  std::vector<SeriesResult> results(static_cast<size_t>(options.series));
  std::vector<std::thread> threads;
  for (int series = 0; series < options.series; ++series) {
    // The remainder goes to the first series: 1000 kills over 6 gives 167 to the first four and
    // 166 to the last two.
    const int kills = options.kills / options.series + (series < options.kills % options.series ? 1 : 0);
    threads.emplace_back([&, series, kills] { results[static_cast<size_t>(series)] = RunSeries(options, series, kills); });
  }
  for (auto& thread : threads) thread.join();

  int kills = 0, failures = 0, bookings = 0;
  for (size_t series = 0; series < results.size(); ++series) {
    const SeriesResult& r = results[series];
    std::printf("series %zu: %d kills, %d failed, %d with new gold booked; at the end gold %lld, level %lld, exp %lld%s%s\n",
                series, r.kills, r.failures, r.bookingsSeen, static_cast<long long>(r.last.gold),
                static_cast<long long>(r.last.level), static_cast<long long>(r.last.exp),
                r.firstProblem.empty() ? "" : "; first failure: ", r.firstProblem.c_str());
    kills += r.kills;
    failures += r.failures;
    bookings += r.bookingsSeen;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%d kills with SIGKILL in %.0f s: %d failed checks, %d kills followed new bookings\n", kills, seconds,
              failures, bookings);
  return failures == 0 ? 0 : 1;
}
