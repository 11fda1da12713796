/*
 * Keeps three sets of values: defaults, fetched ones and active ones, of which GetValue sees only
 * the active and the defaults. Fetch decides on the main thread whether the source may be read, a
 * worker does the reading, and FinishRead, posted back to the main thread, parses the answer into
 * the fetched set. Activate then copies that set over the active one. The fetched and active sets
 * go to a cache file after each successful read and activation, and the constructor loads them
 * again.
 */
#include "platform/services/remoteconfig/RemoteConfigService.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace qv {

namespace {

std::unique_ptr<RemoteConfigService>& CurrentService() {
  static std::unique_ptr<RemoteConfigService> service;
  return service;
}

int64_t ToUnixMilliseconds(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

std::chrono::system_clock::time_point FromUnixMilliseconds(int64_t milliseconds) {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(milliseconds));
}

// The map type is a template parameter because it is a private alias of the class, which a free
// function cannot name.
template <typename Values>
Values ObjectToValues(const nlohmann::json& object) {
  Values values;
  for (const auto& [key, value] : object.items()) values[key] = value;
  return values;
}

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

// Workers use this service through their captured pointer, and destroying a thread that was not
// joined would end the process, so both are settled before any member goes.
RemoteConfigService::~RemoteConfigService() { CancelPendingWork(); }

RemoteConfigService& RemoteConfigService::Current() {
  auto& service = CurrentService();
  if (!service) service = std::make_unique<RemoteConfigService>();
  return *service;
}

// Destroys the previous service, which cancels and joins its workers; references obtained from
// Current before this call no longer hold.
void RemoteConfigService::SetCurrent(std::unique_ptr<RemoteConfigService> service) {
  CurrentService() = std::move(service);
}

std::chrono::system_clock::time_point RemoteConfigService::Now() const {
  return settings_.clock ? settings_.clock() : std::chrono::system_clock::now();
}

// A finished thread stays in workers_ until WaitForPendingWork joins it.
void RemoteConfigService::RunOnWorker(std::function<void()> work) { workers_.emplace_back(std::move(work)); }

// Called from the main thread and from workers alike. The weak pointer is tested when the world
// runs the completion, not when it is posted, so a service destroyed in between is never touched.
void RemoteConfigService::CompleteOnMainThread(World& world, std::function<void()> completion) {
  world.Post([alive = std::weak_ptr<bool>(alive_), completion = std::move(completion)] {
    if (alive.lock()) completion();
  });
}

void RemoteConfigService::WaitForPendingWork() {
  for (auto& worker : workers_) worker.join();
  workers_.clear();
}

// Reads of an address notice the flag and end; a read of a file does not look at it, so the join
// waits until that file is read.
void RemoteConfigService::CancelPendingWork() {
  *cancel_ = true;
  WaitForPendingWork();
  // The old flag stays true, and a later read given it would fail as cancelled, so new reads get a
  // fresh one.
  cancel_ = std::make_shared<std::atomic<bool>>(false);
}

// The directory is copied into the work so the worker does not touch settings_.
void RemoteConfigService::CheckDependencies(std::function<void(ServicesStatus)> done) {
  World& world = World::Current();
  RunOnWorker([this, &world, directory = settings_.dataDirectory, done = std::move(done)] {
    ServicesStatus status = ServicesStatus::Available;
    if (!directory.empty()) {
      // The services keep their files there (cached values, analytics lines): it must be writable.
      std::error_code error;
      std::filesystem::create_directories(directory, error);
      auto probe = directory / ".services-check";
      std::ofstream(probe) << "ok";
      if (!std::filesystem::exists(probe, error)) status = ServicesStatus::StorageUnavailable;
      std::filesystem::remove(probe, error);
    }
    CompleteOnMainThread(world, [done, status] { done(status); });
  });
}

// Replaces all earlier defaults, and does so at once: GetValue sees the new ones before done runs.
void RemoteConfigService::SetDefaults(const nlohmann::ordered_json& defaults, std::function<void()> done) {
  defaults_ = ObjectToValues<Values>(defaults);
  CompleteOnMainThread(World::Current(), std::move(done));
}

// The status changes immediately while done runs later, as it does for a fetch that reaches the
// source.
void RemoteConfigService::FailFetch(World& world, FetchFailureReason reason, std::function<void(bool)> done) {
  info_.lastFetchStatus = LastFetchStatus::Failure;
  info_.failureReason = reason;
  CompleteOnMainThread(world, [done = std::move(done)] { done(false); });
}

void RemoteConfigService::Fetch(std::chrono::seconds cacheExpiration, std::function<void(bool succeeded)> done) {
  World& world = World::Current();
  const auto now = Now();
  info_.lastFetchStatus = LastFetchStatus::Pending;

  // With an expiration of 3600 s, values read 600 s ago are used again; an expiration of 0 always
  // goes on to the source unless the clock has moved back. A cache loaded with a rejected fetch
  // time has no lastSourceRead_ and so is never fresh.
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
  // With 5 fetches per 3600 s and reads at 0, 100, 200, 300 and 400 s, a fetch at 500 s is refused
  // until 3600 s, when the oldest read leaves the window. The maximum keeps a later end that the
  // server asked for. The test for empty protects front() when the limit is 0.
  if (!sourceReads_.empty() && static_cast<int>(sourceReads_.size()) >= settings_.fetchesPerThrottleWindow) {
    info_.throttledEndTime = std::max(info_.throttledEndTime, sourceReads_.front() + settings_.throttleWindow);
  }
  if (now < info_.throttledEndTime) {
    FailFetch(world, FetchFailureReason::Throttled, std::move(done));
    return;
  }

  // Counted when the read starts, whatever comes of it; fetches answered above this line do not
  // count.
  sourceReads_.push_back(now);
  // The worker gets copies of the settings and leaves the service's values alone; FinishRead
  // changes them on the main thread, so they need no lock.
  RunOnWorker([this, &world, source = settings_.source, deadline = settings_.requestDeadline,
               maxBytes = settings_.maxResponseBytes, cancel = ConsoleReader::CancelFlag(cancel_),
               done = std::move(done)]() mutable {
    auto answer = std::make_shared<ConsoleReader::Answer>(ConsoleReader::Read(source, deadline, maxBytes, cancel));
    CompleteOnMainThread(world, [this, answer, done = std::move(done)] { FinishRead(*answer, done); });
  });
}

// Already runs inside a posted completion, so it calls done directly. The status is set to Failure
// first, and each early return leaves it so.
void RemoteConfigService::FinishRead(const ConsoleReader::Answer& answer, std::function<void(bool)> done) {
  info_.lastFetchStatus = LastFetchStatus::Failure;
  if (answer.outcome == ConsoleReader::Answer::Outcome::Throttled) {
    info_.failureReason = FetchFailureReason::Throttled;
    // A Retry-After of 120 blocks fetches for 120 s; without one the whole throttle window is
    // used.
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
  std::string problem;
  auto parsed = ConsoleLimits().Parse(answer.body, problem);
  if (!parsed || !parsed->is_object()) {
    log::Warning("Remote configuration: the console '", settings_.source, "' is not one JSON object",
                 problem.empty() ? "" : ": ", problem);
    done(false);
    return;
  }
  // Replaced only after a whole, valid answer, so a failed fetch keeps the earlier values.
  // GetValue does not see the new ones until Activate.
  fetched_ = ObjectToValues<Values>(*parsed);
  lastSourceRead_ = Now();
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.failureReason = FetchFailureReason::Other;
  info_.fetchTime = *lastSourceRead_;
  SaveCache();
  done(true);
}

// Without fetched values the active ones stay as they are, yet done is still called.
void RemoteConfigService::Activate(std::function<void()> done) {
  if (fetched_) {
    active_ = *fetched_;
    SaveCache();
  }
  CompleteOnMainThread(World::Current(), std::move(done));
}

nlohmann::json RemoteConfigService::ActiveValues() const { return ValuesToObject(active_); }

// A key whose active value is JSON null still counts as found and hides the default.
RemoteConfigValue RemoteConfigService::GetValue(const std::string& key) const {
  if (auto found = active_.find(key); found != active_.end()) {
    return RemoteConfigValue(found->second, RemoteConfigValue::Source::Remote);
  }
  if (auto found = defaults_.find(key); found != defaults_.end()) {
    return RemoteConfigValue(found->second, RemoteConfigValue::Source::Default);
  }
  return {};
}

JsonLimits RemoteConfigService::ConsoleLimits() const { return {settings_.maxResponseBytes, JsonLimits{}.maxDepth}; }

// With the default response limit of 1,048,576 bytes this allows 2,101,248.
JsonLimits RemoteConfigService::CacheLimits() const {
  // The cache holds the fetched and the active values, each one level inside it.
  return {2 * settings_.maxResponseBytes + 4096, JsonLimits{}.maxDepth + 1};
}

void RemoteConfigService::LoadCache() {
  if (settings_.dataDirectory.empty()) return;
  const auto path = settings_.dataDirectory / kCacheFileName;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return;
  std::string text;
  std::string problem;
  if (std::filesystem::is_regular_file(path, error) &&
      std::filesystem::file_size(path, error) <= CacheLimits().maxBytes) {
    std::ifstream file(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } else {
    problem = "not a file of at most " + std::to_string(CacheLimits().maxBytes) + " bytes";
  }
  std::optional<nlohmann::json> cache;
  if (problem.empty()) cache = CacheLimits().Parse(text, problem);
  // value() gives null for a missing key, which fails the type tests, but it throws on anything
  // other than an object, so is_object must come first.
  const bool whole = cache && cache->is_object() && cache->value("fetched", nlohmann::json()).is_object() &&
                     cache->value("active", nlohmann::json()).is_object() &&
                     cache->value("fetchTime", nlohmann::json()).is_number_integer();
  if (!whole) {
    // Read at every start, so it goes rather than costing each start again.
    log::Warning("Remote configuration: discarding the damaged cache '", path.string(), "'",
                 problem.empty() ? "" : ": ", problem);
    // Removes a directory of that name as well as a file.
    std::filesystem::remove_all(path, error);
    return;
  }
  fetched_ = ObjectToValues<Values>((*cache)["fetched"]);
  active_ = ObjectToValues<Values>((*cache)["active"]);
  // A fetch time from the future (a clock set back, or a forged file) would keep these values
  // fresh for good: such a cache is stale and the next fetch reads the source.
  const nlohmann::json& stored = (*cache)["fetchTime"];
  // Read as int64_t, such a number would wrap around, so it is turned into -1 and refused by the
  // range test below.
  const bool beyondInt64 = stored.is_number_unsigned() && stored.get<uint64_t>() > uint64_t(INT64_MAX);
  const int64_t fetchTime = beyondInt64 ? -1 : stored.get<int64_t>();
  if (fetchTime < 0 || fetchTime > ToUnixMilliseconds(Now())) {
    log::Warning("Remote configuration: the cache's fetch time ", stored.dump(),
                 " is not in the past; its values count as stale");
    // The values loaded above remain in use; only lastSourceRead_ stays empty.
    return;
  }
  lastSourceRead_ = FromUnixMilliseconds(fetchTime);
  info_.fetchTime = *lastSourceRead_;
}

void RemoteConfigService::SaveCache() const {
  // Both may differ: after a rejected fetch time there are fetched values but no read time, and
  // nothing is written until a fetch succeeds.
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
    file << cache.dump() << '\n';
    // Flushing brings a failed write to light here, before the rename could put a partial file in
    // the cache's place.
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
