#pragma once
// Reads what a request asks of the API from its method, path, query and body, or why it cannot be
// served. A pure function over outside input: it touches no storage, so a fuzz target can call it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "server/ScoreRecord.h"

namespace quorvix::server {

struct ParsedRequest {
  enum class Kind { RegisterPlayer, PutScore, PatchScore, TopList, GetScore };
  Kind kind = Kind::RegisterPlayer;
  int32_t season = 0;
  std::string userid;
  std::string name;     // RegisterPlayer
  ScoreRecord record;   // PutScore: username, trophy, level, coin
  ScoreChange change;   // PatchScore
  RankBy by = RankBy::Trophy;  // TopList
  int limit = 100;             // TopList
};

struct Refusal {
  int status;
  std::string message;
};

constexpr int kLongestTopList = 100;
// Bodies past this are refused (413) before they are parsed; the HTTP front end holds them to it too.
constexpr size_t kLargestBody = 4096;

std::variant<ParsedRequest, Refusal> ParseRequest(std::string_view method, std::string_view path,
                                                  const std::map<std::string, std::string>& query,
                                                  std::string_view body);

// The user id segment of a /v1/seasons/{season}/scores/{userid} path, whatever the rest holds.
std::optional<std::string> ScorePathUserId(std::string_view path);

// The token of an "Authorization: Bearer TOKEN" header; nothing for any other form.
std::optional<std::string> BearerToken(std::string_view header);

}  // namespace quorvix::server
