// quorvix-server: the game's leaderboard over HTTP, on SQLite or PostgreSQL.
#include <signal.h>

#include <iostream>
#include <regex>
#include <thread>

#include <CLI/CLI.hpp>

#include "server/HttpFrontend.h"
#include "server/LeaderboardApi.h"
#include "server/ServerLog.h"
#include "server/Storage.h"

namespace {

// The address without a password, for the log.
std::string Redacted(const std::string& location) {
  return std::regex_replace(location, std::regex(R"(://([^:/@]*):[^@]*@)"), "://$1:***@");
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quorvix::server;
  CLI::App app{"quorvix-server: the Quorvix leaderboard over HTTP"};
  std::string bind = "127.0.0.1";
  int port = 8765;
  std::string db = "sqlite:quorvix-leaderboard.db";
  double rate = 50;
  std::string logLevel = "info";
  app.add_option("--bind", bind, "address to listen on")->capture_default_str();
  app.add_option("--port", port, "port to listen on (0: any free port, printed at start)")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--db", db, "storage: sqlite:PATH or postgresql://USER@HOST:PORT/DATABASE")->capture_default_str();
  app.add_option("--rate", rate, "requests per second allowed per address and, for writes, per player")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  app.add_option("--log-level", logLevel, "debug (every request), info, warning, error or off")
      ->check([](const std::string& name) {
        log::Level level;
        // CLI11 reads an empty string as accepted and any other as the error to print.
        return log::ParseLevel(name, level) ? std::string() : std::string("unknown log level ") + name;
      })
      ->capture_default_str();
  // Returns from main on --help or a bad option, so nothing is opened then.
  CLI11_PARSE(app, argc, argv);
  log::ParseLevel(logLevel, log::Threshold());

  std::unique_ptr<Storage> storage;
  try {
    storage = Storage::Open(db);
  } catch (const std::exception& failure) {
    std::cerr << "quorvix-server: " << failure.what() << '\n';
    return 2;
  }
  ApiSettings settings;
  settings.requestsPerSecond = rate;
  // The API works on the storage and the frontend on the API, so they are declared in this order
  // and destroyed in the reverse.
  LeaderboardApi api(*storage, settings);
  HttpFrontend frontend(api);
  // The port really taken, which differs from `port` when that is 0; negative when listening
  // failed.
  const int bound = frontend.Bind(bind, port);
  if (bound < 0) {
    std::cerr << "quorvix-server: cannot listen on " << bind << ":" << port << '\n';
    return 2;
  }

  // SIGINT and SIGTERM stop the server from a thread of its own: stopping is not safe in a handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must come before the threads below start, as a new thread inherits the mask. In a thread that
  // left these signals unblocked, their default action would end the process before sigwait could
  // take them.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    log::Info("stopping on signal ", signal);
    frontend.Stop();
  });
  // Joining instead would leave main waiting for a signal if Serve returned for another reason.
  stopper.detach();

  log::Info("listening on ", bind, ":", bound, ", storage ", Redacted(db));
  // The endl flushes, so a program reading this through a pipe learns the port at once.
  std::cout << "listening on " << bind << ":" << bound << std::endl;
  frontend.Serve();
  return 0;
}
