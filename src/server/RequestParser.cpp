/*
 * Turns the method, path, query and body of a request into a ParsedRequest, or into a Refusal with
 * a status and a message. ParseRequest checks the body size, splits the path to find the route,
 * then fills in the request step by step. Score writes and top lists go on to a helper that takes
 * over the half-filled request and returns it complete. The first failed check ends the parse, so
 * a request with several faults is told of one. Two smaller functions read the user id from a
 * score path and the token from a header.
 */
#include "server/RequestParser.h"

#include <charconv>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

namespace quorvix::server {
namespace {

using Json = nlohmann::json;

Refusal Bad(std::string message) { return {400, std::move(message)}; }

// Empty segments are dropped, so "/v1//players/" gives the same two segments as "/v1/players". The
// views point into the path, which must outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> segments;
  size_t start = 0;
  // When no slash is left, end becomes path.size() and start moves one past it, which ends the
  // loop; an empty path takes one turn and adds nothing.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) segments.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return segments;
}

// Splits the number into year and month: 202413 gives 2024 and 13 and is refused for its month.
std::optional<int32_t> ParseSeason(std::string_view text) {
  if (text.size() != 6) return std::nullopt;
  int32_t season = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), season);
  // from_chars stops at the first character that is no digit, so the end must be checked too:
  // "2024 1" would otherwise pass as 2024.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const int32_t year = season / 100;
  const int32_t month = season % 100;
  if (year < 2000 || month < 1 || month > 12) return std::nullopt;
  return season;
}

// Ids the server made are hex; anything of letters, digits, '-' and '_' up to 64 characters is taken.
bool ValidUserId(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter && c != '-' && c != '_') return false;
  }
  return true;
}

// Code points of valid UTF-8 text without control characters; nothing for anything else.
std::optional<size_t> NameLength(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte give the length of the sequence: 0xC3 >> 5 is 6, so two bytes.
    // A continuation byte in lead position, such as 0x80, matches no case and gives 0.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
      // Each byte after the lead must start with the bits 10, which is 2 after the shift.
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return std::nullopt;
    }
    if (lead < 0x20 || lead == 0x7f) return std::nullopt;
    i += length;
  }
  return count;
}

// The field is passed in because registration calls it "name" and a score calls it "username". The
// limit counts code points, not bytes, so 32 characters of three bytes each pass.
std::variant<std::string, Refusal> ReadName(const Json& value, const char* field) {
  if (!value.is_string()) return Bad(std::string(field) + " must be text");
  const std::string& name = value.get_ref<const std::string&>();
  const auto length = NameLength(name);
  if (!length) return Bad(std::string(field) + " must be UTF-8 text without control characters");
  if (*length == 0) return Bad(std::string(field) + " must not be empty");
  if (*length > kLongestNameCodePoints) {
    return Bad(std::string(field) + " must be at most " + std::to_string(kLongestNameCodePoints) + " characters");
  }
  return name;
}

std::variant<int32_t, Refusal> ReadCount(const Json& value, const char* field) {
  if (!value.is_number_integer()) return Bad(std::string(field) + " must be a whole number");
  // The range is checked in 64 bits before narrowing, so 4294967297 is refused instead of wrapping
  // to 1. The parser stores non-negative integers as unsigned; reading a huge one as signed could
  // make it look negative.
  const bool inRange = value.is_number_unsigned()
                           ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                           : value.get<int64_t>() >= 0 && value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!inRange) {
    return Bad(std::string(field) + " must be between 0 and 2147483647");
  }
  return static_cast<int32_t>(value.get<int64_t>());
}

std::variant<double, Refusal> ReadLevel(const Json& value) {
  if (!value.is_number()) return Bad("level must be a number");
  const double level = value.get<double>();
  // Stated as the negation of the accepted range, so a NaN, which fails both comparisons, would be
  // refused too. 499.9 passes, 500 does not.
  if (!(level >= kLowestLevel && level < kLevelCeiling)) return Bad("level must be at least 1 and below 500");
  return level;
}

// One known field into the record or the change; a refusal for an unknown field or a bad value.
std::optional<Refusal> ReadField(const std::string& key, const Json& value, ScoreRecord& record, ScoreChange& change) {
  // Moves a reader's result into its target; on a refusal the target keeps its old value.
  auto take = [](auto result, auto& target) -> std::optional<Refusal> {
    if (auto* refusal = std::get_if<Refusal>(&result)) return *refusal;
    target = std::get<0>(result);
    return std::nullopt;
  };
  if (key == "username") {
    // Record and change are both filled, whichever method is being served: a PUT is served from
    // the record, a PATCH from the change. After a refusal the change holds the record's old
    // value, which is of no account because the caller drops the request.
    change.field = ScoreChange::Field::Username;
    auto refused = take(ReadName(value, "username"), record.username);
    change.value = record.username;
    return refused;
  }
  if (key == "trophy") {
    change.field = ScoreChange::Field::Trophy;
    auto refused = take(ReadCount(value, "trophy"), record.trophy);
    change.value = record.trophy;
    return refused;
  }
  if (key == "level") {
    change.field = ScoreChange::Field::Level;
    auto refused = take(ReadLevel(value), record.level);
    // The value is taken from the typed record field, so the variant holds a double here even when
    // the JSON said 7.
    change.value = record.level;
    return refused;
  }
  if (key == "coin") {
    change.field = ScoreChange::Field::Coin;
    auto refused = take(ReadCount(value, "coin"), record.coin);
    change.value = record.coin;
    return refused;
  }
  // A userid or timestamp in the body ends here as well, so a client cannot set either one through
  // it.
  return Bad("unknown field \"" + key + "\"");
}

std::optional<Refusal> ReadObject(std::string_view body, Json& object) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next line tests.
  object = Json::parse(body.begin(), body.end(), nullptr, false);
  if (object.is_discarded() || !object.is_object()) return Bad("the body must be one JSON object");
  return std::nullopt;
}

std::variant<ParsedRequest, Refusal> ParseScoreWrite(ParsedRequest request, std::string_view body) {
  Json object;
  if (auto refused = ReadObject(body, object)) return *refused;
  const bool whole = request.kind == ParsedRequest::Kind::PutScore;
  // ScoreChange has room for one field, so an empty object and one with two fields are both
  // refused.
  if (!whole && object.size() != 1) return Bad("a PATCH changes exactly one of username, trophy, level, coin");
  for (const auto& [key, value] : object.items()) {
    if (auto refused = ReadField(key, value, request.record, request.change)) return *refused;
  }
  // Unknown fields were refused in the loop above, so what is left to check for a PUT is that none
  // of the four is missing.
  if (whole) {
    for (const char* needed : {"username", "trophy", "level", "coin"}) {
      if (!object.contains(needed)) return Bad(std::string("the record needs ") + needed);
    }
  }
  // The id comes from the path, so the record cannot name another player than the route does.
  request.record.userid = request.userid;
  return request;
}

// A parameter that is absent leaves its default in place: by trophy, 100 entries.
std::variant<ParsedRequest, Refusal> ParseTop(ParsedRequest request, const std::map<std::string, std::string>& query) {
  for (const auto& [key, value] : query) {
    if (key == "by") {
      if (value == "trophy") {
        request.by = RankBy::Trophy;
      } else if (value == "level") {
        request.by = RankBy::Level;
      } else {
        return Bad("by must be trophy or level");
      }
    } else if (key == "limit") {
      int limit = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), limit);
      // An empty value fails with an error code and "10x" by stopping before its end, so neither
      // is read as a number.
      if (error != std::errc() || end != value.data() + value.size() || limit < 1 || limit > kLongestTopList) {
        return Bad("limit must be a whole number from 1 to 100");
      }
      request.limit = limit;
    } else {
      return Bad("unknown query parameter \"" + key + "\"");
    }
  }
  return request;
}

}  // namespace

std::variant<ParsedRequest, Refusal> ParseRequest(std::string_view method, std::string_view path,
                                                  const std::map<std::string, std::string>& query,
                                                  std::string_view body) {
  // Comes first, so an oversized body is refused on any route and is never handed to the JSON
  // parser.
  if (body.size() > kLargestBody) return Refusal{413, "the body is larger than 4096 bytes"};
  const std::vector<std::string_view> segments = Segments(path);
  ParsedRequest request;
  if (segments.size() == 2 && segments[0] == "v1" && segments[1] == "players") {
    if (method != "POST") return Refusal{405, "use POST to register a player"};
    Json object;
    if (auto refused = ReadObject(body, object)) return *refused;
    if (object.size() != 1 || !object.contains("name")) return Bad("the body must be {\"name\": ...}");
    auto name = ReadName(object["name"], "name");
    if (auto* refused = std::get_if<Refusal>(&name)) return *refused;
    request.name = std::get<std::string>(name);
    // The kind is left alone because RegisterPlayer is its default.
    return request;
  }
  // The size test must stand before segments[3] is read below.
  if (segments.size() < 4 || segments[0] != "v1" || segments[1] != "seasons") return Refusal{404, "no such route"};
  const bool scores = segments.size() == 5 && segments[3] == "scores";
  const bool top = segments.size() == 4 && segments[3] == "top";
  if (!scores && !top) return Refusal{404, "no such route"};
  const auto season = ParseSeason(segments[2]);
  if (!season) return Bad("the season must be yyyymm");
  request.season = *season;
  if (top) {
    if (method != "GET") return Refusal{405, "use GET for a top list"};
    request.kind = ParsedRequest::Kind::TopList;
    return ParseTop(std::move(request), query);
  }
  // The id is checked before the method, so a bad id gets a 400 even with a method that would get
  // a 405.
  if (!ValidUserId(segments[4])) return Bad("the user id must be 1 to 64 letters, digits, '-' or '_'");
  request.userid = std::string(segments[4]);
  if (method == "GET") {
    request.kind = ParsedRequest::Kind::GetScore;
    return request;
  }
  if (method == "PUT" || method == "PATCH") {
    request.kind = method == "PUT" ? ParsedRequest::Kind::PutScore : ParsedRequest::Kind::PatchScore;
    return ParseScoreWrite(std::move(request), body);
  }
  return Refusal{405, "use GET, PUT or PATCH on a score"};
}

// Neither the season nor the id is checked here, so /v1/seasons/x/scores/a!b gives "a!b";
// ParseRequest is what refuses such a path.
std::optional<std::string> ScorePathUserId(std::string_view path) {
  const std::vector<std::string_view> segments = Segments(path);
  if (segments.size() != 5 || segments[0] != "v1" || segments[1] != "seasons" || segments[3] != "scores") {
    return std::nullopt;
  }
  return std::string(segments[4]);
}

std::optional<std::string> BearerToken(std::string_view header) {
  constexpr std::string_view kScheme = "Bearer ";
  // The size test also refuses a header that holds the scheme and nothing after it.
  if (header.size() <= kScheme.size() || header.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  std::string_view token = header.substr(kScheme.size());
  if (token.size() > 256) return std::nullopt;
  return std::string(token);
}

}  // namespace quorvix::server
