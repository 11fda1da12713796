/*
 * Moves values through three stages: defaults, fetched and active, of which GetValue reads only
 * the active ones and the defaults. Fetch decides on the main thread whether to reuse, refuse or
 * read; a worker does the reading, and FinishRead stores the result back on the main thread. That
 * split is why the maps and info_ need no lock: workers get copies of the settings they use and
 * hand results over through CompleteOnMainThread. A fetch changes nothing GetValue returns until
 * Activate is called. The cache file mirrors the fetched and active values and the time of the
 * last read.
 */
#include "platform/services/remoteconfig/RemoteConfigService.h"

#include <fstream>

#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace qv {

namespace {

std::unique_ptr<RemoteConfigService>& CurrentService() {
  static std::unique_ptr<RemoteConfigService> service;
  return service;
}

// Cuts off anything below a millisecond, so a time that went through the cache may be slightly
// earlier than the original.
int64_t ToUnixMilliseconds(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

std::chrono::system_clock::time_point FromUnixMilliseconds(int64_t milliseconds) {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(milliseconds));
}

template <typename Values>
Values ObjectToValues(const nlohmann::json& object) {
  Values values;
  for (const auto& [key, value] : object.items()) values[key] = value;
  return values;
}

// Starts from an explicit object so that an empty map is written as {} and not as null, which
// LoadCache would reject as damage.
template <typename Values>
nlohmann::json ValuesToObject(const Values& values) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : values) object[key] = value;
  return object;
}

}  // namespace

RemoteConfigService::RemoteConfigService(RemoteConfigSettings settings) : settings_(std::move(settings)) {
  LoadCache();
}

// Workers hold `this`, so they are joined before any member goes away. What they posted but has
// not run is dropped through alive_.
RemoteConfigService::~RemoteConfigService() { WaitForPendingWork(); }

RemoteConfigService& RemoteConfigService::Current() {
  auto& service = CurrentService();
  if (!service) service = std::make_unique<RemoteConfigService>();
  return *service;
}

void RemoteConfigService::SetCurrent(std::unique_ptr<RemoteConfigService> service) {
  CurrentService() = std::move(service);
}

std::chrono::system_clock::time_point RemoteConfigService::Now() const {
  return settings_.clock ? settings_.clock() : std::chrono::system_clock::now();
}

// A finished thread stays in workers_ until it is joined; destroying a joinable std::thread would
// end the process.
void RemoteConfigService::RunOnWorker(std::function<void()> work) { workers_.emplace_back(std::move(work)); }

// Callable from either side: a worker can read alive_ because the destructor joins it first. The
// posted task holds only a weak reference, so it does not keep a destroyed service's flag alive,
// and completions that capture `this` are skipped once it has expired.
void RemoteConfigService::CompleteOnMainThread(World& world, std::function<void()> completion) {
  world.Post([alive = std::weak_ptr<bool>(alive_), completion = std::move(completion)] {
    if (alive.lock()) completion();
  });
}

void RemoteConfigService::WaitForPendingWork() {
  for (auto& worker : workers_) worker.join();
  workers_.clear();
}

void RemoteConfigService::CheckDependencies(std::function<void(ServicesStatus)> done) {
  World& world = World::Current();
  // The world is picked on the calling thread, so the answer goes to the world of the call even if
  // another is current by then.
  RunOnWorker([this, &world, directory = settings_.dataDirectory, done = std::move(done)] {
    ServicesStatus status = ServicesStatus::Available;
    if (!directory.empty()) {
      // The services keep their files there (cached values, analytics lines): it must be writable.
      std::error_code error;
      // Errors go into `error` instead of being thrown: an exception leaving a thread's function
      // would terminate the process. A directory that cannot be made shows up as a missing probe
      // file below.
      std::filesystem::create_directories(directory, error);
      auto probe = directory / ".services-check";
      // The temporary stream is closed at the end of this statement, before the file is looked for
      // and removed.
      std::ofstream(probe) << "ok";
      if (!std::filesystem::exists(probe, error)) status = ServicesStatus::StorageUnavailable;
      std::filesystem::remove(probe, error);
    }
    CompleteOnMainThread(world, [done, status] { done(status); });
  });
}

// Replaces the earlier defaults as a whole; keys missing from the new object are gone. GetValue
// sees them at once, before `done` runs.
void RemoteConfigService::SetDefaults(const nlohmann::ordered_json& defaults, std::function<void()> done) {
  defaults_ = ObjectToValues<Values>(defaults);
  CompleteOnMainThread(World::Current(), std::move(done));
}

// The state changes right away while `done` waits for the world, so Info() already shows the
// failure when Fetch returns.
void RemoteConfigService::FailFetch(World& world, FetchFailureReason reason, std::function<void(bool)> done) {
  info_.lastFetchStatus = LastFetchStatus::Failure;
  info_.failureReason = reason;
  CompleteOnMainThread(world, [done = std::move(done)] { done(false); });
}

// The checks run from cheapest to strictest: fresh values, then the network, then the throttle.
// Only a call that passes them all uses up a place in the throttle window.
void RemoteConfigService::Fetch(std::chrono::seconds cacheExpiration, std::function<void(bool succeeded)> done) {
  World& world = World::Current();
  const auto now = Now();
  info_.lastFetchStatus = LastFetchStatus::Pending;

  // lastSourceRead_ may come from the cache file, so a read by an earlier run counts too. Values
  // read 10 minutes ago satisfy an expiration of an hour; with an expiration of zero they are read
  // again.
  if (fetched_ && lastSourceRead_ && now - *lastSourceRead_ < cacheExpiration) {
    info_.lastFetchStatus = LastFetchStatus::Success;
    CompleteOnMainThread(world, [done = std::move(done)] { done(true); });
    return;
  }
  if (settings_.networkReachable && !settings_.networkReachable()) {
    log::Warning("Remote configuration: the network cannot be reached");
    FailFetch(world, FetchFailureReason::Error, std::move(done));
    return;
  }
  while (!sourceReads_.empty() && now - sourceReads_.front() >= settings_.throttleWindow) sourceReads_.pop_front();
  // A full window opens again when its oldest read leaves it. With 5 reads per hour at minutes 0,
  // 10, 20, 30 and 40, a call at minute 50 is refused until minute 60, when the first read drops
  // out. Taking the later time keeps a longer wait asked for by the server.
  if (!sourceReads_.empty() && static_cast<int>(sourceReads_.size()) >= settings_.fetchesPerThrottleWindow) {
    info_.throttledEndTime = std::max(info_.throttledEndTime, sourceReads_.front() + settings_.throttleWindow);
  }
  if (now < info_.throttledEndTime) {
    FailFetch(world, FetchFailureReason::Throttled, std::move(done));
    return;
  }

  // Counted when the read starts, so reads that fail later take up a place as well.
  sourceReads_.push_back(now);
  RunOnWorker([this, &world, source = settings_.source, timeout = settings_.requestTimeout,
               maxBytes = settings_.maxResponseBytes, done = std::move(done)]() mutable {
    // Shared, so copying the completion does not copy the whole body.
    auto answer = std::make_shared<ConsoleReader::Answer>(ConsoleReader::Read(source, timeout, maxBytes));
    CompleteOnMainThread(world, [this, answer, done = std::move(done)] { FinishRead(*answer, done); });
  });
}

// Runs on the main thread. Status and reason are set to failure first, so each early return leaves
// them right; only the end turns them to success. A failed read leaves the earlier fetched values
// and their time in place.
void RemoteConfigService::FinishRead(const ConsoleReader::Answer& answer, std::function<void(bool)> done) {
  info_.lastFetchStatus = LastFetchStatus::Failure;
  if (answer.outcome == ConsoleReader::Answer::Outcome::Throttled) {
    info_.failureReason = FetchFailureReason::Throttled;
    // A Retry-After of 120 blocks fetches for two minutes from now; without one the whole throttle
    // window applies.
    info_.throttledEndTime = Now() + answer.retryAfter.value_or(settings_.throttleWindow);
    done(false);
    return;
  }
  info_.failureReason = FetchFailureReason::Error;
  if (answer.outcome == ConsoleReader::Answer::Outcome::Failed) {
    log::Warning("Remote configuration: ", answer.error);
    done(false);
    return;
  }
  // Parsing without exceptions: broken text comes back as a discarded value, which the next test
  // catches.
  auto parsed = nlohmann::json::parse(answer.body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    log::Warning("Remote configuration: the console '", settings_.source, "' is not one JSON object");
    done(false);
    return;
  }
  fetched_ = ObjectToValues<Values>(parsed);
  // Age counts from when the answer is handled, not from when the read began.
  lastSourceRead_ = Now();
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.failureReason = FetchFailureReason::Other;
  info_.fetchTime = *lastSourceRead_;
  SaveCache();
  done(true);
}

// Without fetched values the active ones stay as they are, and `done` is called all the same.
void RemoteConfigService::Activate(std::function<void()> done) {
  if (fetched_) {
    active_ = *fetched_;
    SaveCache();
  }
  CompleteOnMainThread(World::Current(), std::move(done));
}

// Fetched values that are not yet active are not consulted. An active JSON null still hides the
// default of its key.
RemoteConfigValue RemoteConfigService::GetValue(const std::string& key) const {
  if (auto found = active_.find(key); found != active_.end()) {
    return RemoteConfigValue(found->second, RemoteConfigValue::Source::Remote);
  }
  if (auto found = defaults_.find(key); found != defaults_.end()) {
    return RemoteConfigValue(found->second, RemoteConfigValue::Source::Default);
  }
  return {};
}

void RemoteConfigService::LoadCache() {
  if (settings_.dataDirectory.empty()) return;
  auto path = settings_.dataDirectory / kCacheFileName;
  std::ifstream file(path);
  if (!file) return;
  auto cache = nlohmann::json::parse(file, nullptr, false);
  // is_object() must come first, since value() throws on anything else. A missing key yields null
  // and so fails its type test; the cache is taken whole or not at all.
  const bool whole = !cache.is_discarded() && cache.is_object() &&
                     cache.value("fetched", nlohmann::json()).is_object() &&
                     cache.value("active", nlohmann::json()).is_object() &&
                     cache.value("fetchTime", nlohmann::json()).is_number_integer();
  if (!whole) {
    log::Warning("Remote configuration: ignoring the damaged cache '", path.string(), "'");
    return;
  }
  fetched_ = ObjectToValues<Values>(cache["fetched"]);
  active_ = ObjectToValues<Values>(cache["active"]);
  lastSourceRead_ = FromUnixMilliseconds(cache["fetchTime"].get<int64_t>());
  info_.fetchTime = *lastSourceRead_;
}

// Does nothing until a fetch has succeeded or a cache was loaded, so defaults alone never create
// the file.
void RemoteConfigService::SaveCache() const {
  if (settings_.dataDirectory.empty() || !fetched_ || !lastSourceRead_) return;
  nlohmann::json cache = {{"fetchTime", ToUnixMilliseconds(*lastSourceRead_)},
                          {"fetched", ValuesToObject(*fetched_)},
                          {"active", ValuesToObject(active_)}};
  std::error_code error;
  std::filesystem::create_directories(settings_.dataDirectory, error);
  auto path = settings_.dataDirectory / kCacheFileName;
  auto temporary = path;
  temporary += ".tmp";
  {
    std::ofstream file(temporary, std::ios::trunc);
    file << cache.dump(2) << '\n';
    // Flushing here brings out write errors before the old cache is replaced. The enclosing block
    // closes the file ahead of the rename.
    if (!file.flush()) {
      log::Warning("Remote configuration: cannot write '", temporary.string(), "'");
      return;
    }
  }
  // Renaming keeps the previous cache whole if the game stops while writing.
  std::filesystem::rename(temporary, path, error);
  if (error) log::Warning("Remote configuration: cannot replace '", path.string(), "': ", error.message());
}

}  // namespace qv
