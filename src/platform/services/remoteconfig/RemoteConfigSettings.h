#pragma once
// How the local remote-configuration service is set up. The app fills it from the command line.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace qv {

struct RemoteConfigSettings {
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // The console: a JSON file holding one object of key to value, or an http:// or https:// address
  // serving such a file. The app's default is the shipped assets/remote/console.json.
  std::string source;
  // Holds the fetched and active values between runs (remote-config.json); the start-up check makes
  // sure files can be written there. Empty: values last for the process and the check always passes.
  std::filesystem::path dataDirectory;
  // Whether the network can be reached; the console stands for a remote service, so a fetch fails
  // without it whatever the source. Empty: always reachable.
  std::function<bool()> networkReachable;
  // Empty: the system clock.
  Clock clock;
  // Fetches that reach the source, at most this many per window; more fail as throttled.
  int fetchesPerThrottleWindow = 5;
  std::chrono::seconds throttleWindow{3600};
  // One read of an address, connecting and the whole answer, ends by then.
  std::chrono::seconds requestDeadline{10};
  // A larger answer is refused: the console is a handful of keys.
  std::size_t maxResponseBytes = 1 << 20;
};

}  // namespace qv
