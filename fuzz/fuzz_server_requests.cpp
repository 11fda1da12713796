// The leaderboard server's request parsing: the input is a request as four parts, one a line
// (method, path, query as k=v&k=v) and then the body. Any request is parsed or refused with a
// status; the path and header helpers take anything.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "server/RequestParser.h"

namespace {

std::string_view NextLine(std::string_view& text) {
  const size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view method = NextLine(text);
  const std::string_view path = NextLine(text);
  std::string_view queryText = NextLine(text);
  std::map<std::string, std::string> query;
  while (!queryText.empty()) {
    const size_t end = queryText.find('&');
    const std::string_view pair = queryText.substr(0, end);
    const size_t equals = pair.find('=');
    query[std::string(pair.substr(0, equals))] = equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1));
    queryText.remove_prefix(end == std::string_view::npos ? queryText.size() : end + 1);
  }
  quorvix::server::ParseRequest(method, path, query, text);
  quorvix::server::ScorePathUserId(path);
  quorvix::server::BearerToken(path);
  return 0;
}
