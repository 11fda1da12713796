/*
 * Fetches the console's text from a regular file or over HTTP and reports every outcome as an
 * Answer rather than an error the caller must catch. Read picks the way by the source's prefix;
 * both ways stop at maxBytes, and failures go through Failed, which leaves the outcome at its
 * default. The HTTP way runs the request on the calling thread beside a watchdog thread, and the
 * two share a mutex, a returned flag and an overdue flag that live on the caller's stack.
 */
#include "platform/services/remoteconfig/ConsoleReader.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <httplib.h>

namespace qv {

namespace {

// A server may ask for a pause; longer ones are taken as this, so the arithmetic of times holds.
constexpr std::chrono::seconds kLongestRetryAfter{24 * 3600};

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

ConsoleReader::Answer Failed(std::string error) {
  ConsoleReader::Answer answer;
  answer.error = std::move(error);
  return answer;
}

}  // namespace

ConsoleReader::Answer ConsoleReader::Read(const std::string& source, std::chrono::seconds deadline,
                                          std::size_t maxBytes, const CancelFlag& cancel) {
  if (source.empty()) return Failed("no remote configuration source is set");
  if (StartsWith(source, "http://") || StartsWith(source, "https://")) {
    return ReadAddress(source, deadline, maxBytes, cancel);
  }
  return ReadFile(source, maxBytes);
}

ConsoleReader::Answer ConsoleReader::ReadAddress(const std::string& address, std::chrono::seconds deadline,
                                                 std::size_t maxBytes, const CancelFlag& cancel) {
  auto hostStart = address.find("://") + 3;
  auto pathStart = address.find('/', hostStart);
  std::string origin = address.substr(0, pathStart);
  std::string path = pathStart == std::string::npos ? "/" : address.substr(pathStart);

  httplib::Client client(origin);
  if (!client.is_valid()) return Failed("cannot use the address '" + origin + "'");
  client.set_connection_timeout(deadline);
  client.set_read_timeout(deadline);
  client.set_write_timeout(deadline);
  client.enable_server_certificate_verification(true);

  // The timeouts above bound each wait, not the whole: a server that drips its answer would pass
  // them all. A watchdog stops the client at the deadline or when the read is cancelled; it stops
  // it again until the request returns, since a stop before the socket exists does nothing.
  const auto end = std::chrono::steady_clock::now() + deadline;
  std::mutex mutex;
  std::condition_variable wake;
  bool returned = false;
  std::atomic<bool> overdue = false;
  // Called from both threads, so it reads only the atomic cancel flag, which may be null, and the
  // fixed end time.
  auto mustEnd = [&] { return (cancel && cancel->load()) || std::chrono::steady_clock::now() >= end; };
  std::thread watchdog([&] {
    std::unique_lock lock(mutex);
    while (!returned) {
      if (mustEnd()) {
        overdue = true;
        client.stop();
      }
      wake.wait_for(lock, std::chrono::milliseconds(20));
    }
  });

  std::string body;
  bool tooLarge = false;
  auto result = client.Get(path, [&](const char* data, size_t length) {
    // Checked before appending, so body never grows past maxBytes. Returning false ends the
    // request.
    if (body.size() + length > maxBytes) {
      tooLarge = true;
      return false;
    }
    body.append(data, length);
    return !mustEnd();
  });
  {
    std::lock_guard lock(mutex);
    returned = true;
  }
  wake.notify_all();
  // The watchdog holds references to this function's locals, so it must be joined before any
  // return below.
  watchdog.join();

  // Each of these cases also makes the request itself fail, so they are tested before the general
  // error to give the real cause. Cancelling comes first because mustEnd is true for it too.
  if (cancel && cancel->load()) return Failed(address + ": the read was cancelled");
  if (tooLarge) return Failed(address + " answered with more than " + std::to_string(maxBytes) + " bytes");
  if (overdue || mustEnd()) {
    return Failed(address + " gave no whole answer within " + std::to_string(deadline.count()) + " s");
  }
  if (!result) return Failed(address + ": " + httplib::to_string(result.error()));

  Answer answer;
  if (result->status == 429) {
    answer.outcome = Answer::Outcome::Throttled;
    const std::string retryAfter = result->get_header_value("Retry-After");
    int64_t seconds = 0;
    // The whole header must be a number: 120 gives 120 s and 999999 is cut to 86400 s, while 120s,
    // a date or -5 leaves retryAfter empty and the caller picks the pause.
    auto [end, error] = std::from_chars(retryAfter.data(), retryAfter.data() + retryAfter.size(), seconds);
    if (!retryAfter.empty() && error == std::errc() && end == retryAfter.data() + retryAfter.size() && seconds >= 0) {
      answer.retryAfter = std::min(std::chrono::seconds(seconds), kLongestRetryAfter);
    }
    return answer;
  }
  if (result->status != 200) return Failed(address + " answered with status " + std::to_string(result->status));
  answer.outcome = Answer::Outcome::Read;
  answer.body = std::move(body);
  return answer;
}

ConsoleReader::Answer ConsoleReader::ReadFile(const std::string& path, std::size_t maxBytes) {
  // A pipe or a device could keep the reader waiting for ever.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return Failed("the remote configuration file '" + path + "' is missing or not a regular file");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return Failed("cannot read the remote configuration file '" + path + "'");
  // One byte of room beyond the limit shows an oversized file without reading all of it: with a
  // limit of 10, a file of 11 bytes or more yields 11. A shorter file ends the read early, which
  // does not set bad().
  std::string body(maxBytes + 1, '\0');
  file.read(body.data(), static_cast<std::streamsize>(body.size()));
  if (file.bad()) return Failed("cannot read the remote configuration file '" + path + "'");
  body.resize(static_cast<size_t>(file.gcount()));
  if (body.size() > maxBytes) return Failed("'" + path + "' holds more than " + std::to_string(maxBytes) + " bytes");
  Answer answer;
  answer.outcome = Answer::Outcome::Read;
  answer.body = std::move(body);
  return answer;
}

}  // namespace qv
