#pragma once
// Reads the console's text from a file or an http(s) address. Runs on worker threads: it touches
// nothing but its arguments. A read of an address has one deadline for connecting and the whole
// answer, and ends at once when cancelled from another thread.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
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

  // Set to true (from any thread) to end the reads that share it.
  using CancelFlag = std::shared_ptr<const std::atomic<bool>>;

  static Answer Read(const std::string& source, std::chrono::seconds deadline, std::size_t maxBytes,
                     const CancelFlag& cancel);

 private:
  static Answer ReadAddress(const std::string& address, std::chrono::seconds deadline, std::size_t maxBytes,
                            const CancelFlag& cancel);
  static Answer ReadFile(const std::string& path, std::size_t maxBytes);
};

}  // namespace qv
