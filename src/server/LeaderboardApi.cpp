#include "server/LeaderboardApi.h"

#include <nlohmann/json.hpp>

#include "server/RequestParser.h"
#include "server/ServerLog.h"
#include "server/Tokens.h"

namespace quorvix::server {
namespace {

using Json = nlohmann::json;

ApiResponse Answer(int status, const Json& body) { return {status, body.dump(), 0}; }

ApiResponse Error(int status, const std::string& message) { return Answer(status, {{"error", message}}); }

Json RecordJson(const ScoreRecord& record) {
  return {{"userid", record.userid}, {"username", record.username}, {"trophy", record.trophy},
          {"level", record.level},   {"coin", record.coin},         {"timestamp", record.timestamp}};
}

// A burst of twice the rate lets a client send a handful of requests at once.
constexpr double kBurstSeconds = 2;
// Seasons times rankings times lengths a client may ask for; past this the cache starts over.
constexpr size_t kCachedTopListsAtMost = 1000;

}  // namespace

LeaderboardApi::LeaderboardApi(Storage& storage, ApiSettings settings)
    : storage_(storage),
      settings_(std::move(settings)),
      byAddress_(settings_.requestsPerSecond, settings_.requestsPerSecond * kBurstSeconds),
      byPlayer_(settings_.requestsPerSecond, settings_.requestsPerSecond * kBurstSeconds) {
  if (!settings_.newUserId) settings_.newUserId = NewUserId;
  if (!settings_.newToken) settings_.newToken = NewToken;
}

ApiResponse LeaderboardApi::Handle(const ApiRequest& request) {
  try {
    return Serve(request);
  } catch (const std::exception& failure) {
    log::Error("storage failed on ", request.method, " ", request.path, ": ", failure.what());
    return Error(500, "the leaderboard's storage failed; try again later");
  }
}

ApiResponse LeaderboardApi::Serve(const ApiRequest& request) {
  if (int wait = byAddress_.Take("address " + request.address, settings_.steadyClock())) {
    ApiResponse response = Error(429, "too many requests from this address");
    response.retryAfter = wait;
    return response;
  }
  // A write proves whose record it changes before anything else is looked at.
  if (request.method == "PUT" || request.method == "PATCH") {
    const auto token = BearerToken(request.authorization);
    if (!token) return Error(401, "a write needs Authorization: Bearer TOKEN");
    const auto writer = storage_.PlayerOfToken(TokenHash(*token));
    if (!writer) return Error(401, "unknown token");
    const auto target = ScorePathUserId(request.path);
    if (target && *target != *writer) return Error(403, "this token belongs to another player");
    if (int wait = byPlayer_.Take("player " + *writer, settings_.steadyClock())) {
      ApiResponse response = Error(429, "too many writes for this player");
      response.retryAfter = wait;
      return response;
    }
  }
  auto parsed = ParseRequest(request.method, request.path, request.query, request.body);
  if (auto* refusal = std::get_if<Refusal>(&parsed)) return Error(refusal->status, refusal->message);
  ParsedRequest& call = std::get<ParsedRequest>(parsed);
  const auto unixSeconds =
      std::chrono::duration_cast<std::chrono::seconds>(settings_.clock().time_since_epoch()).count();

  switch (call.kind) {
    case ParsedRequest::Kind::RegisterPlayer: {
      const std::string token = settings_.newToken();
      PlayerAccount player{settings_.newUserId(), call.name, TokenHash(token), unixSeconds};
      storage_.AddPlayer(player);
      log::Info("registered player ", player.userid);
      return Answer(201, {{"userid", player.userid}, {"token", token}});
    }
    case ParsedRequest::Kind::TopList: return TopList(call.season, call.by, call.limit);
    case ParsedRequest::Kind::GetScore: {
      auto record = storage_.Score(call.season, call.userid);
      if (!record) return Error(404, "no record of this player in this season");
      return Answer(200, RecordJson(*record));
    }
    case ParsedRequest::Kind::PutScore:
    case ParsedRequest::Kind::PatchScore: break;
  }

  if (call.kind == ParsedRequest::Kind::PutScore) {
    call.record.timestamp = unixSeconds + kSecondsFromYearOneToUnixEpoch;
    storage_.PutScore(call.season, call.record);
    SeasonChanged(call.season);
    return Answer(200, RecordJson(call.record));
  }
  if (!storage_.PatchScore(call.season, call.userid, call.change)) {
    return Error(404, "no record of this player in this season to change");
  }
  SeasonChanged(call.season);
  return Answer(200, RecordJson(*storage_.Score(call.season, call.userid)));
}

ApiResponse LeaderboardApi::TopList(int32_t season, RankBy by, int limit) {
  const auto key = std::make_tuple(season, static_cast<int>(by), limit);
  uint64_t generation;
  {
    std::lock_guard lock(cacheMutex_);
    generation = generations_[season];
    if (auto cached = topLists_.find(key); cached != topLists_.end() && cached->second.generation == generation) {
      return {200, cached->second.body, 0};
    }
  }
  Json scores = Json::array();
  for (const ScoreRecord& record : storage_.Top(season, by, limit)) scores.push_back(RecordJson(record));
  ApiResponse response = Answer(200, {{"scores", std::move(scores)}});
  std::lock_guard lock(cacheMutex_);
  if (generations_[season] == generation) {
    if (topLists_.size() >= kCachedTopListsAtMost) topLists_.clear();
    topLists_[key] = {generation, response.body};
  }
  return response;
}

void LeaderboardApi::SeasonChanged(int32_t season) {
  std::lock_guard lock(cacheMutex_);
  ++generations_[season];
}

}  // namespace quorvix::server
