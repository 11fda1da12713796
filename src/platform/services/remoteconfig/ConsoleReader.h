#pragma once
// Reads the console's text from a file or an http(s) address. Runs on worker threads: it touches
// nothing but its arguments.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace qv {

class ConsoleReader {
 public:
  struct Answer {
    enum class Outcome { Read, Throttled, Failed };
    Outcome outcome = Outcome::Failed;
    std::string body;
    // From a throttling answer's Retry-After, when it gave one in seconds.
    std::optional<std::chrono::seconds> retryAfter;
    std::string error;
  };

  static Answer Read(const std::string& source, std::chrono::seconds timeout, std::size_t maxBytes);

 private:
  static Answer ReadAddress(const std::string& address, std::chrono::seconds timeout, std::size_t maxBytes);
  static Answer ReadFile(const std::string& path, std::size_t maxBytes);
};

}  // namespace qv
