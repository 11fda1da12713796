/*
 * Carries reads and writes of the season tree to the leaderboard server as JSON over HTTP. Each
 * public call copies its arguments into a task for one worker thread, which makes the request and
 * then runs the callback on that same thread. Sign-in registers a player once and stores the
 * account, which the constructor picks up again on a later run. Writes are refused while there is
 * no account, so sign-in has to be queued before them; reads need none.
 */
#include "platform/services/clouddb/HttpCloudDatabase.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace qv {
namespace {

using Json = nlohmann::json;

// The record's children the server takes; it makes the id and the timestamp itself.
bool WrittenByClient(const std::string& child) {
  return child == "username" || child == "trophy" || child == "level" || child == "coin";
}

Json ToJson(const CloudValue& value) {
  return std::visit([](const auto& v) { return Json(v); }, value);
}

// Numbers get the same form as in CloudValueText. A boolean, null or nested value keeps its JSON
// text, so true reads as "true".
std::string LeafText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  if (value.is_number_float()) return CloudValueText(value.get<double>());
  return value.dump();
}

DataSnapshot RecordSnapshot(const std::string& key, const Json& record) {
  std::vector<DataSnapshot> leaves;
  for (const auto& [child, value] : record.items()) leaves.push_back(DataSnapshot::Leaf(child, LeafText(value)));
  return DataSnapshot::Inner(key, std::move(leaves));
}

// Without a response only the transport error can be named. Otherwise the status is given, plus
// the body's "error" text if it has one; parsing runs with exceptions off, so a body that is not
// JSON becomes a discarded value that is_object() turns down.
std::string Describe(const httplib::Result& result) {
  if (!result) return "no answer (" + httplib::to_string(result.error()) + ")";
  std::string text = "status " + std::to_string(result->status);
  auto body = Json::parse(result->body, nullptr, false);
  if (body.is_object() && body.contains("error") && body["error"].is_string()) {
    text += ": " + body["error"].get<std::string>();
  }
  if (result->status == 429) text += " (retry after " + result->get_header_value("Retry-After") + " s)";
  return text;
}

// Segments are ids and season numbers; anything that would leave its place in the path is refused.
bool SafeSegment(const std::string& segment) {
  // With only letters, digits, '-' and '_' let through, a segment can go into a URL without
  // escaping.
  if (segment.empty() || segment.size() > 64) return false;
  for (char c : segment) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

// Expects two segments that have passed SafeSegment: {"3", "ab"} gives /v1/seasons/3/scores/ab.
std::string ScorePath(const CloudPath& path) { return "/v1/seasons/" + path[0] + "/scores/" + path[1]; }

}  // namespace

HttpCloudDatabase::HttpCloudDatabase(std::string server, std::chrono::seconds timeout)
    : server_(std::move(server)), client_(std::make_unique<httplib::Client>(server_)) {
  client_->set_connection_timeout(timeout);
  client_->set_read_timeout(timeout);
  client_->set_write_timeout(timeout);
  client_->set_keep_alive(true);
  client_->set_tcp_nodelay(true);
  // The stored account counts only if its server address equals this one exactly, so a token is
  // not sent to a different server. Text that does not parse is treated as no account, and the
  // next sign-in registers anew.
  auto stored = Json::parse(PrefsStore::Current().GetString(kAccountKey, "{}"), nullptr, false);
  if (stored.is_object() && stored.value("server", "") == server_ && stored.value("userid", "") != "" &&
      stored.value("token", "") != "") {
    account_ = Account{stored["userid"], stored["token"]};
  }
}

// Queued requests still go out and their callbacks still run, so this can block for as long as
// they take.
HttpCloudDatabase::~HttpCloudDatabase() { queue_.Drain(); }

void HttpCloudDatabase::SignIn(const std::string&, const std::string& name, SignInDone done) {
  // Looked up on the calling thread, since the task below runs on the worker. Without a world the
  // account is used for this run but not stored.
  World* world = World::CurrentOrNull();
  queue_.Push([this, world, name, done = std::move(done)] {
    // An install that already has an account keeps it: no request is made and the name given here
    // is not sent.
    if (account_) {
      done({account_->userid, {}});
      return;
    }
    std::string error;
    auto account = Register(name, error);
    if (!account) {
      done({std::nullopt, error});
      return;
    }
    // Set before the callback runs, and on the thread that also runs the writes, so a write queued
    // after this sign-in finds the account.
    account_ = account;
    // The preference store belongs to the main thread.
    const std::string stored = Json{{"server", server_}, {"userid", account->userid}, {"token", account->token}}.dump();
    if (world) world->Post([stored] { PrefsStore::Current().SetString(kAccountKey, stored); });
    log::Info("Leaderboard server ", server_, ": registered as ", account->userid);
    done({account->userid, {}});
  });
}

// Only status 400 leads on to the second name. No answer, or another status, ends the attempt at
// once, since a different name would not change it.
std::optional<HttpCloudDatabase::Account> HttpCloudDatabase::Register(const std::string& name, std::string& error) {
  // A name the server refuses (too long, say) still lets the player on the board under a plain one;
  // the next whole write sends the name again.
  for (const std::string& candidate : {name, std::string("Player")}) {
    auto result = client_->Post("/v1/players", Json{{"name", candidate}}.dump(), "application/json");
    if (result && result->status == 201) {
      auto answer = Json::parse(result->body, nullptr, false);
      if (answer.is_object() && answer.value("userid", "") != "" && answer.value("token", "") != "") {
        return Account{answer["userid"], answer["token"]};
      }
      // Status 201 says the player was created, so going on to the next name could register a
      // second one.
      error = "the server's answer to a registration is not understood";
      return std::nullopt;
    }
    error = "registering at " + server_ + " failed: " + Describe(result);
    if (!result || result->status != 400) return std::nullopt;
  }
  return std::nullopt;
}

void HttpCloudDatabase::Read(const CloudPath& path, const CloudQuery& query, ReadDone done) {
  queue_.Push([this, path, query, done = std::move(done)] { done(ReadNow(path, query)); });
}

CloudReadResult HttpCloudDatabase::ReadNow(const CloudPath& path, const CloudQuery& query) {
  CloudReadResult read;
  for (const std::string& segment : path) {
    if (!SafeSegment(segment)) {
      read.faulted = true;
      read.error = "a path the leaderboard server cannot address";
      return read;
    }
  }
  // Two shapes are served: {season, user} without ordering is one record, and {season} ordered by
  // trophy or level is a top list. Anything else faults before a request is made.
  const bool record = path.size() == 2 && query.orderByChild.empty();
  const bool top = path.size() == 1 && (query.orderByChild == "trophy" || query.orderByChild == "level");
  if (!record && !top) {
    read.faulted = true;
    read.error = "the leaderboard server serves records and top lists only";
    return read;
  }
  // Zero means no limit was asked for and becomes 100; 20 stays 20 and 250 is cut to 100.
  const size_t limit = query.limitToLast == 0 ? 100 : std::min<size_t>(query.limitToLast, 100);
  httplib::Result result =
      record ? client_->Get(ScorePath(path))
             : client_->Get("/v1/seasons/" + path[0] + "/top",
                            httplib::Params{{"by", query.orderByChild}, {"limit", std::to_string(limit)}}, {});
  // For a record, 404 is an answer rather than a failure: the snapshot has the key but no
  // children, so Exists() is false and nothing is faulted.
  if (record && result && result->status == 404) {
    read.snapshot = DataSnapshot::Inner(path[1], {});
    return read;
  }
  // Any outcome but a 200 leaves a null value here, so the one is_object() test below catches lost
  // connections, refusals and malformed bodies alike.
  auto body = result && result->status == 200 ? Json::parse(result->body, nullptr, false) : Json();
  if (!body.is_object()) {
    read.faulted = true;
    read.error = result && result->status == 200 ? "an answer that is not a JSON object" : Describe(result);
    return read;
  }
  if (path.size() == 2) {
    read.snapshot = RecordSnapshot(path[1], body);
    return read;
  }
  std::vector<DataSnapshot> records;
  // An object without a "scores" array gives a season with no children, not a fault.
  if (body.contains("scores") && body["scores"].is_array()) {
    for (const Json& record : body["scores"]) {
      // The userid becomes the child's key, so an entry without a text userid is skipped.
      if (record.is_object() && record.contains("userid") && record["userid"].is_string()) {
        records.push_back(RecordSnapshot(record["userid"].get<std::string>(), record));
      }
    }
  }
  read.snapshot = DataSnapshot::Inner(path[0], std::move(records));
  return read;
}

void HttpCloudDatabase::SetValue(const CloudPath& path, const CloudRecord& record, WriteDone done) {
  queue_.Push([this, path, record, done = std::move(done)] { done(Write("PUT", path, record)); });
}

void HttpCloudDatabase::UpdateChildren(const CloudPath& path, const CloudRecord& children, WriteDone done) {
  queue_.Push([this, path, children, done = std::move(done)] {
    // The server changes one field a request.
    bool ok = true;
    // Write stands before "&& ok" so that the remaining fields are still sent after one fails; the
    // other way round, the first failure would stop them. If coin fails and trophy succeeds,
    // trophy is changed and the callback gets false.
    for (const auto& [child, value] : children) ok = Write("PATCH", path, {{child, value}}) && ok;
    done(ok);
  });
}

bool HttpCloudDatabase::Write(const std::string& method, const CloudPath& path, const CloudRecord& fields) {
  if (!account_ || path.size() != 2 || !SafeSegment(path[0]) || !SafeSegment(path[1])) {
    log::Warning("Leaderboard server: a write without sign-in or to another location was dropped");
    return false;
  }
  Json body = Json::object();
  for (const auto& [child, value] : fields) {
    // Other children are dropped without a warning, so a caller may pass a whole record.
    if (WrittenByClient(child)) body[child] = ToJson(value);
  }
  // With nothing left to send the write counts as done, and no request is made.
  if (body.empty()) return true;
  const httplib::Headers headers = {{"Authorization", "Bearer " + account_->token}};
  auto result = method == "PUT" ? client_->Put(ScorePath(path), headers, body.dump(), "application/json")
                                : client_->Patch(ScorePath(path), headers, body.dump(), "application/json");
  if (result && result->status == 200) return true;
  log::Warning("Leaderboard server: ", method, " ", ScorePath(path), " failed: ", Describe(result));
  return false;
}

}  // namespace qv
