// Load on a running quorvix-server from a separate process on loopback: players register, then
// client threads send top-100 reads and record writes for a fixed time over kept-alive
// connections. Prints requests per second, p50 and p99 latency and errors, per kind and in all.
// bench/leaderboard_load.sh starts the server (PostgreSQL engine, one core) and runs this.
//   bench_leaderboard_load --port P [--seconds 10] [--threads 16] [--players 400] [--write-share 0.2]
#include <CLI/CLI.hpp>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Clock = std::chrono::steady_clock;

// main registers the players one by one over a single connection, then starts the client threads.
// They share the player list, which is only read by then, and each writes to its own Tally, so no
// lock is needed. A thread sends its next request only after the last one is answered or has
// failed, so slower answers also lower the request rate. After the join the tallies are merged and
// Report prints them.
struct Player {
  std::string id;
  std::string token;
};

// Failed requests add their latency too, so the length of a list is the number of requests and the
// errors are a part of it.
struct Tally {
  std::vector<double> readMicros;
  std::vector<double> writeMicros;
  long readErrors = 0;
  long writeErrors = 0;
};

// Picks the value at index share * size, capped at the last: of 10 values, 0.99 gives index 9, the
// largest. nth_element reorders the list but loses nothing, so it can be asked again for another
// share.
double Percentile(std::vector<double>& values, double share) {
  if (values.empty()) return 0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
  return values[at];
}

// Takes the list by value because Percentile reorders it.
void Report(const char* kind, std::vector<double> micros, long errors, double seconds) {
  std::printf("%-6s %9.0f requests/s  p50 %7.2f ms  p99 %7.2f ms  errors %ld of %zu\n", kind,
              static_cast<double>(micros.size()) / seconds, Percentile(micros, 0.5) / 1000,
              Percentile(micros, 0.99) / 1000, errors, micros.size());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"load on a running quorvix-server"};
  int port = 0;
  double seconds = 10;
  int threads = 16;
  int players = 400;
  double writeShare = 0.2;
  app.add_option("--port", port, "the server's port on 127.0.0.1")->required();
  app.add_option("--seconds", seconds, "how long the load runs")->check(CLI::Range(1.0, 120.0));
  app.add_option("--threads", threads, "client threads, one connection each")->check(CLI::Range(1, 256));
  app.add_option("--players", players, "players registered before the load")->check(CLI::Range(1, 10000));
  app.add_option("--write-share", writeShare, "share of requests that write a record")->check(CLI::Range(0.0, 1.0));
  CLI11_PARSE(app, argc, argv);

  httplib::Client setup("127.0.0.1", port);
  std::vector<Player> registered;
  for (int i = 0; i < players; ++i) {
    auto answer = setup.Post("/v1/players", nlohmann::json{{"name", "Load " + std::to_string(i)}}.dump(),
                             "application/json");
    // One failed registration ends the run, since the writes draw from the full list. The null
    // test comes first because without an answer there is no status to read.
    if (!answer || answer->status != 201) {
      std::fprintf(stderr, "registration failed (%s)\n", answer ? std::to_string(answer->status).c_str() : "no answer");
      return 1;
    }
    auto body = nlohmann::json::parse(answer->body);
    registered.push_back({body["userid"], body["token"]});
  }

  std::vector<Tally> tallies(static_cast<size_t>(threads));
  // Fractional seconds do not convert to the clock's ticks implicitly, hence the cast. All threads
  // share this deadline and test it between requests, so one begun just before it still finishes.
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<std::thread> clients;
  for (int t = 0; t < threads; ++t) {
    clients.emplace_back([&, t] {
      // A client per thread keeps one connection each, and keep-alive spares later requests the
      // cost of connecting. No-delay stops small packets from being held back, which would show up
      // as latency.
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      // Fixed seeds that differ by thread: each thread repeats its own sequence of draws from run
      // to run.
      std::mt19937 random(static_cast<uint32_t>(t + 1));
      std::uniform_real_distribution<double> unit(0, 1);
      Tally& tally = tallies[static_cast<size_t>(t)];
      while (Clock::now() < deadline) {
        // Draws lie in [0, 1), so a share of 0 gives only reads and a share of 1 only writes.
        const bool write = unit(random) < writeShare;
        const auto start = Clock::now();
        bool ok;
        if (write) {
          // The draw stays below 1, so with 400 players the index ends at 399.
          const Player& player = registered[static_cast<size_t>(unit(random) * registered.size())];
          const nlohmann::json record = {{"username", "Load"}, {"trophy", static_cast<int>(unit(random) * 2000)},
                                         {"level", 1 + unit(random) * 60}, {"coin", static_cast<int>(unit(random) * 5000)}};
          auto answer = client.Put("/v1/seasons/202205/scores/" + player.id,
                                   httplib::Headers{{"Authorization", "Bearer " + player.token}}, record.dump(),
                                   "application/json");
          // No answer at all and any status but 200 both count as errors.
          ok = answer && answer->status == 200;
        } else {
          auto answer = client.Get(unit(random) < 0.5 ? "/v1/seasons/202205/top?by=trophy&limit=100"
                                                      : "/v1/seasons/202205/top?by=level&limit=100");
          ok = answer && answer->status == 200;
        }
        const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        (write ? tally.writeMicros : tally.readMicros).push_back(micros);
        if (!ok) ++(write ? tally.writeErrors : tally.readErrors);
      }
    });
  }
  for (auto& client : clients) client.join();

  // Percentiles of single threads cannot be combined, so the raw latencies are pooled first.
  Tally all;
  for (const Tally& tally : tallies) {
    all.readMicros.insert(all.readMicros.end(), tally.readMicros.begin(), tally.readMicros.end());
    all.writeMicros.insert(all.writeMicros.end(), tally.writeMicros.begin(), tally.writeMicros.end());
    all.readErrors += tally.readErrors;
    all.writeErrors += tally.writeErrors;
  }
  std::printf("%d client threads, %d players, %.0f s, %.0f%% writes\n", threads, players, seconds, writeShare * 100);
  Report("top100", all.readMicros, all.readErrors, seconds);
  Report("write", all.writeMicros, all.writeErrors, seconds);
  // Reads and writes are joined so that the last line ranks all requests together.
  std::vector<double> every = all.readMicros;
  every.insert(every.end(), all.writeMicros.begin(), all.writeMicros.end());
  Report("all", every, all.readErrors + all.writeErrors, seconds);
  return all.readErrors + all.writeErrors == 0 ? 0 : 1;
}
