/*
 * Turns a source string into an Answer: Read picks the network or the file path by the scheme, and
 * both paths stop at the same byte limit. The failures detected here come back as an outcome with
 * an error text, so the caller branches on the outcome. Only a 429 status gives Throttled, so a
 * file never does.
 */
#include "platform/services/remoteconfig/ConsoleReader.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <httplib.h>

namespace qv {

namespace {

// Looks for the prefix at position 0 only and minds case: a scheme in capitals is taken for a file
// path.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// The outcome is already Failed by default, so only the text is filled in.
ConsoleReader::Answer Failed(std::string error) {
  ConsoleReader::Answer answer;
  answer.error = std::move(error);
  return answer;
}

}  // namespace

ConsoleReader::Answer ConsoleReader::Read(const std::string& source, std::chrono::seconds timeout,
                                          std::size_t maxBytes) {
  if (source.empty()) return Failed("no remote configuration source is set");
  if (StartsWith(source, "http://") || StartsWith(source, "https://")) return ReadAddress(source, timeout, maxBytes);
  return ReadFile(source, maxBytes);
}

ConsoleReader::Answer ConsoleReader::ReadAddress(const std::string& address, std::chrono::seconds timeout,
                                                 std::size_t maxBytes) {
  // Searching from behind the scheme skips its own two slashes: with https, "://" is found at 5,
  // so the host starts at 8. Without a later slash the whole address is the origin and the path is
  // "/".
  auto hostStart = address.find("://") + 3;
  auto pathStart = address.find('/', hostStart);
  std::string origin = address.substr(0, pathStart);
  std::string path = pathStart == std::string::npos ? "/" : address.substr(pathStart);

  httplib::Client client(origin);
  if (!client.is_valid()) return Failed("cannot use the address '" + origin + "'");
  // Each limit covers its own phase, so a whole request can take longer than `timeout`.
  client.set_connection_timeout(timeout);
  client.set_read_timeout(timeout);
  client.set_write_timeout(timeout);
  client.enable_server_certificate_verification(true);

  std::string body;
  bool tooLarge = false;
  // Checks the sum before appending, so the body never grows past the limit; exactly maxBytes
  // still passes. Returning false cancels the request.
  auto result = client.Get(path, [&](const char* data, size_t length) {
    if (body.size() + length > maxBytes) {
      tooLarge = true;
      return false;
    }
    body.append(data, length);
    return true;
  });
  // Must come before the test of `result`: a cancelled request is also an error there, and the
  // message would lose the real reason.
  if (tooLarge) return Failed(address + " answered with more than " + std::to_string(maxBytes) + " bytes");
  if (!result) return Failed(address + ": " + httplib::to_string(result.error()));

  Answer answer;
  if (result->status == 429) {
    answer.outcome = Answer::Outcome::Throttled;
    const std::string retryAfter = result->get_header_value("Retry-After");
    int64_t seconds = 0;
    auto [end, error] = std::from_chars(retryAfter.data(), retryAfter.data() + retryAfter.size(), seconds);
    // Accepts the header only when the entire text is a non-negative number: "120" gives 120
    // seconds, while "120s", a date or "-5" leaves retryAfter unset.
    if (!retryAfter.empty() && error == std::errc() && end == retryAfter.data() + retryAfter.size() && seconds >= 0) {
      answer.retryAfter = std::chrono::seconds(seconds);
    }
    return answer;
  }
  if (result->status != 200) return Failed(address + " answered with status " + std::to_string(result->status));
  answer.outcome = Answer::Outcome::Read;
  answer.body = std::move(body);
  return answer;
}

ConsoleReader::Answer ConsoleReader::ReadFile(const std::string& path, std::size_t maxBytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Failed("cannot read the remote configuration file '" + path + "'");
  // One byte more than allowed tells a full file from an oversized one: with a limit of 4, a
  // 4-byte file yields 4 bytes and passes, a longer one yields 5 and is refused.
  std::string body(maxBytes + 1, '\0');
  file.read(body.data(), static_cast<std::streamsize>(body.size()));
  // Only bad() counts here, because reaching the end before the buffer is full sets the fail bit
  // on every file within the limit.
  if (file.bad()) return Failed("cannot read the remote configuration file '" + path + "'");
  body.resize(static_cast<size_t>(file.gcount()));
  if (body.size() > maxBytes) return Failed("'" + path + "' holds more than " + std::to_string(maxBytes) + " bytes");
  Answer answer;
  answer.outcome = Answer::Outcome::Read;
  answer.body = std::move(body);
  return answer;
}

}  // namespace qv
