/*
 * Exercises RemoteConfigService against files, pipes and small HTTP servers on the loopback
 * address. A fetch reads its source on a worker, but its result and callback arrive when the world
 * steps, so the helpers wait for the worker and then step once. Fetched values stay aside until
 * Activate, which also completes in a step; until then defaults or earlier active values answer.
 * Cache age and throttling follow the fixture's `now` and are tested without waiting. Tests with a
 * data directory build a second service, or write the cache by hand, to check what lasts between
 * runs.
 */
#include "platform/services/remoteconfig/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <sys/stat.h>

#include <atomic>
#include <map>
#include <thread>

#include "TempFolder.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// The cache cases below sit on both sides of this limit, at 598 and 599 seconds.
constexpr std::chrono::seconds kCacheExpiration{599};

// An object whose one value is an array nested `depth` deep.
const std::string& Nested(int depth) {
  // Texts stay alive for the whole process because a test case keeps a c_str() into one. A
  // std::map does not move its elements, so adding another depth leaves earlier pointers valid.
  static std::map<int, std::string> made;
  std::string& text = made[depth];
  // An empty string means operator[] has just made the entry. Nested(2) gives {"list_enable_map1":
  // [[]]}, which is three levels deep with the object counted.
  if (text.empty()) text = "{\"list_enable_map1\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
  return text;
}

// Services are locals of the test bodies, so they are destroyed before the world, the folder and
// the time they use.
class RemoteConfigServiceTest : public ::testing::Test {
 protected:
  RemoteConfigServiceTest() { log::SetLevel(LogLevel::Off); }
  // The log level belongs to the whole process, so it is raised again for tests that run
  // afterwards.
  ~RemoteConfigServiceTest() override { log::SetLevel(LogLevel::Info); }

  // The source may be a file path or an http address. The clock reads `now` at each call, so a
  // test can move time under a running service.
  RemoteConfigSettings Settings(const std::string& source) {
    RemoteConfigSettings settings;
    settings.source = source;
    settings.clock = [this] { return now; };
    return settings;
  }

  // The outcome of one fetch, after its worker has ended and the world has handed the result over.
  std::optional<bool> FetchAndSettle(RemoteConfigService& service, std::chrono::seconds expiration) {
    // Stays empty if the callback never runs. An empty optional equals neither true nor false, so
    // a missing answer fails either expectation.
    std::optional<bool> outcome;
    service.Fetch(expiration, [&](bool succeeded) { outcome = succeeded; });
    // Waiting before stepping makes one step enough: the worker's result is ready when the world
    // collects it.
    service.WaitForPendingWork();
    world.Step(1.f / 60);
    return outcome;
  }

  // Activation completes during a step, so without this one the fetched values would not be in use
  // yet.
  void ActivateAndSettle(RemoteConfigService& service) {
    service.Activate([] {});
    world.Step(1.f / 60);
  }

  World world;
  testing::TempFolder folder;
  // The first entry of the cache time cases, read as milliseconds, lies one second after this
  // moment.
  Clock::time_point now = Clock::time_point(1'700'000'000s);
};

TEST_F(RemoteConfigServiceTest, FetchFromFileCompletesOnlyWhenTheWorldSteps) {
  RemoteConfigService service(Settings(folder.Write("console.json", R"({"show_name": true})").string()));
  std::optional<bool> outcome;
  service.Fetch(kCacheExpiration, [&](bool succeeded) { outcome = succeeded; });
  service.WaitForPendingWork();
  // The worker has finished, but the callback has not run and the status is still Pending. Results
  // reach the game between frames of its own making, not from the worker's thread.
  EXPECT_FALSE(outcome.has_value());
  EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Pending);

  world.Step(1.f / 60);
  ASSERT_EQ(outcome, true);
  EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(service.Info().fetchTime, now);
  // Fetched values wait for activation.
  EXPECT_EQ(service.GetValue("show_name").source(), RemoteConfigValue::Source::Static);

  bool activated = false;
  // Activate reports back on the next step too, even though the values are already in memory.
  service.Activate([&] { activated = true; });
  EXPECT_FALSE(activated);
  world.Step(1.f / 60);
  EXPECT_TRUE(activated);
  EXPECT_TRUE(service.GetValue("show_name").AsBool());
  EXPECT_EQ(service.GetValue("show_name").source(), RemoteConfigValue::Source::Remote);
}

TEST_F(RemoteConfigServiceTest, DefaultsAnswerKeysWithoutActiveValue) {
  RemoteConfigService service(Settings(folder.Write("console.json", R"({"update_mode": 2})").string()));
  bool defaultsSet = false;
  // Defaults follow the same rule as fetches: the callback waits for a step.
  service.SetDefaults({{"update_mode", 0}, {"new_version", "1.1.8"}}, [&] { defaultsSet = true; });
  EXPECT_FALSE(defaultsSet);
  world.Step(1.f / 60);
  ASSERT_TRUE(defaultsSet);
  EXPECT_EQ(service.GetValue("update_mode").AsLong(), 0);
  EXPECT_EQ(service.GetValue("update_mode").source(), RemoteConfigValue::Source::Default);

  ASSERT_EQ(FetchAndSettle(service, kCacheExpiration), true);
  ActivateAndSettle(service);
  // Values fall back key by key: the fetched update_mode covers its default, while new_version,
  // absent from the console, is still answered by the default.
  EXPECT_EQ(service.GetValue("update_mode").AsLong(), 2);
  EXPECT_EQ(service.GetValue("new_version").AsString(), "1.1.8");
}

struct CacheCase {
  std::chrono::seconds sinceLastRead;
  // False for ages up to 598 seconds. At 599 the age equals the expiration and the source is read
  // again.
  bool readsSourceAgain;
};

class RemoteConfigServiceCache : public RemoteConfigServiceTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(RemoteConfigServiceCache, ValuesYoungerThanTheExpirationAreUsedAgain) {
  auto console = folder.Write("console.json", R"({"ranking_month": 202205})");
  RemoteConfigService service(Settings(console.string()));
  ASSERT_EQ(FetchAndSettle(service, kCacheExpiration), true);
  const auto firstRead = now;

  // Changing the file tells the two outcomes apart: 202205 can come just from the kept values,
  // 202206 from a second read.
  folder.Write("console.json", R"({"ranking_month": 202206})");
  now += GetParam().sinceLastRead;
  // Answering from kept values counts as a success, the same as a read.
  ASSERT_EQ(FetchAndSettle(service, kCacheExpiration), true);
  ActivateAndSettle(service);

  EXPECT_EQ(service.GetValue("ranking_month").AsLong(), GetParam().readsSourceAgain ? 202206 : 202205);
  // Reuse leaves the fetch time at the first read, so repeated fetches do not keep old values
  // fresh.
  EXPECT_EQ(service.Info().fetchTime, GetParam().readsSourceAgain ? now : firstRead);
}

INSTANTIATE_TEST_SUITE_P(Expiration, RemoteConfigServiceCache,
                         ::testing::Values(CacheCase{0s, false}, CacheCase{598s, false}, CacheCase{599s, true},
                                           CacheCase{3600s, true}));

TEST_F(RemoteConfigServiceTest, TooManyReadsInTheWindowAreThrottledUntilItMovesOn) {
  auto settings = Settings(folder.Write("console.json", R"({"inter_period": 45})").string());
  settings.fetchesPerThrottleWindow = 2;
  settings.throttleWindow = 3600s;
  RemoteConfigService service(settings);
  const auto firstRead = now;

  // An expiration of zero makes values of any age stale, so each of these fetches has to ask the
  // source and count against the limit.
  ASSERT_EQ(FetchAndSettle(service, 0s), true);
  now += 10s;
  ASSERT_EQ(FetchAndSettle(service, 0s), true);
  now += 1000s;
  // At 1010 seconds, two reads already lie in the window, so the third is refused.
  EXPECT_EQ(FetchAndSettle(service, 0s), false);
  EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(service.Info().failureReason, FetchFailureReason::Throttled);
  // The pause ends when the first read leaves the window, not one window after the refusal.
  EXPECT_EQ(service.Info().throttledEndTime, firstRead + 3600s);

  now = firstRead + 3599s;
  EXPECT_EQ(FetchAndSettle(service, 0s), false);
  // At exactly 3600 seconds a place is free again. The refused attempts at 1010 and 3599 seconds
  // took none, or this fetch would be refused as well.
  now = firstRead + 3600s;
  EXPECT_EQ(FetchAndSettle(service, 0s), true);
  // A success puts the reason back to Other, so an old Throttled does not linger.
  EXPECT_EQ(service.Info().failureReason, FetchFailureReason::Other);
}

TEST_F(RemoteConfigServiceTest, CachedValuesAreNotThrottled) {
  auto settings = Settings(folder.Write("console.json", "{}").string());
  settings.fetchesPerThrottleWindow = 1;
  RemoteConfigService service(settings);
  ASSERT_EQ(FetchAndSettle(service, kCacheExpiration), true);
  // After 60 seconds the values are still well inside the 599 second expiration, so the second
  // fetch is answered without another read.
  now += 60s;
  EXPECT_EQ(FetchAndSettle(service, kCacheExpiration), true);
}

struct FailedReadCase {
  const char* name;
  const char* consoleText;  // null: no file at all
  // Becomes the answer of settings.networkReachable, which counts even when the source is a file.
  bool reachable;
};

class RemoteConfigServiceFailedRead : public RemoteConfigServiceTest,
                                      public ::testing::WithParamInterface<FailedReadCase> {};

TEST_P(RemoteConfigServiceFailedRead, FailsWithErrorAndKeepsTheDefaults) {
  auto path = GetParam().consoleText ? folder.Write("console.json", GetParam().consoleText) : folder.path / "none.json";
  auto settings = Settings(path.string());
  // The service asks this function instead of the real network, so the Offline case behaves alike
  // on each machine.
  settings.networkReachable = [&] { return GetParam().reachable; };
  RemoteConfigService service(settings);
  // The default is true while the Offline console says false, so a true at the end shows that
  // nothing from that console got through.
  service.SetDefaults({{"force_online", true}}, [] {});
  world.Step(1.f / 60);

  EXPECT_EQ(FetchAndSettle(service, kCacheExpiration), false);
  EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(service.Info().failureReason, FetchFailureReason::Error);
  // Activating after a failed fetch has nothing new to put in place and must not disturb the
  // defaults.
  ActivateAndSettle(service);
  EXPECT_EQ(service.GetValue("force_online").source(), RemoteConfigValue::Source::Default);
  EXPECT_TRUE(service.GetValue("force_online").AsBool());
}

// Offline comes with a valid file, so its failure can come from the reachability answer alone.
// NestedTooDeep is well-formed JSON, so it has to be refused for its depth.
INSTANTIATE_TEST_SUITE_P(Sources, RemoteConfigServiceFailedRead,
                         ::testing::Values(FailedReadCase{"Offline", R"({"force_online": false})", false},
                                           FailedReadCase{"MissingFile", nullptr, true},
                                           FailedReadCase{"DamagedJson", R"({"force_online": fal)", true},
                                           FailedReadCase{"NotAnObject", R"(["force_online"])", true},
                                           FailedReadCase{"NestedTooDeep", Nested(100000).c_str(), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigServiceTest, ActivatedValuesAndTheirFetchTimeLastIntoTheNextRun) {
  auto console = folder.Write("console.json", R"({"new_version": "1.2.0"})");
  auto settings = Settings(console.string());
  // The test does not create this folder; the service has to make it before it can save anything.
  settings.dataDirectory = folder.path / "data";
  {
    // The scope ends the first run before the second opens the same data directory.
    RemoteConfigService firstRun(settings);
    ASSERT_EQ(FetchAndSettle(firstRun, kCacheExpiration), true);
    ActivateAndSettle(firstRun);
  }
  // With the console gone, values seen in the second run can come from the saved cache alone.
  std::filesystem::remove(console);
  now += 100s;

  RemoteConfigService secondRun(settings);
  // Saved active values answer straight after construction, with no fetch or activation.
  EXPECT_EQ(secondRun.GetValue("new_version").AsString(), "1.2.0");
  // Still inside the expiration: the missing console is not read at all.
  EXPECT_EQ(FetchAndSettle(secondRun, kCacheExpiration), true);
  // The values are now 100 + 599 = 699 seconds old, so the missing file is asked for and the fetch
  // fails. The active values stay in use all the same.
  now += kCacheExpiration;
  EXPECT_EQ(FetchAndSettle(secondRun, kCacheExpiration), false);
  EXPECT_EQ(secondRun.GetValue("new_version").AsString(), "1.2.0");
}

TEST_F(RemoteConfigServiceTest, ADamagedCacheIsDiscarded) {
  auto settings = Settings((folder.path / "none.json").string());
  settings.dataDirectory = folder.path;
  // Two kinds of damage: JSON that breaks off, and 2 << 20 (2,097,152) opening brackets. A parser
  // that recursed once per bracket could exhaust the stack on the second.
  for (const std::string& damaged : {std::string("{\"fetched\": 3"), std::string(2 << 20, '[')}) {
    const auto cache = folder.Write(RemoteConfigService::kCacheFileName, damaged);
    RemoteConfigService service(settings);
    EXPECT_EQ(service.GetValue("show_name").source(), RemoteConfigValue::Source::Static);
    // No fetch has run, so the constructor itself must have removed the file. The message is cut
    // to 20 characters because the second text is two million long.
    EXPECT_FALSE(std::filesystem::exists(cache)) << damaged.substr(0, 20);
  }
}

TEST_F(RemoteConfigServiceTest, TheCacheIsWrittenCompactlyAndReadBack) {
  // Nested as deep as a console may be: indenting it would multiply its size by its depth.
  const std::string text = Nested(JsonLimits{}.maxDepth - 1);
  // The object adds one level to the maxDepth - 1 arrays, which makes exactly maxDepth.
  auto settings = Settings(folder.Write("console.json", text).string());
  settings.dataDirectory = folder.path / "data";
  {
    RemoteConfigService firstRun(settings);
    ASSERT_EQ(FetchAndSettle(firstRun, kCacheExpiration), true);
    ActivateAndSettle(firstRun);
  }
  // The cache holds the values twice, as fetched and as active, so about two texts plus a little.
  // Indentation would instead grow with the square of the depth.
  EXPECT_LT(std::filesystem::file_size(settings.dataDirectory / RemoteConfigService::kCacheFileName), 3 * text.size());
  RemoteConfigService secondRun(settings);
  EXPECT_EQ(secondRun.GetValue("list_enable_map1").source(), RemoteConfigValue::Source::Remote);
}

// The times are passed as text because one of them does not fit a signed 64-bit number.
class RemoteConfigServiceCacheTime : public RemoteConfigServiceTest,
                                     public ::testing::WithParamInterface<const char*> {};

// A fetch time that is not in the past would keep old values fresh for good: they are served, but
// the next fetch reads the source.
TEST_P(RemoteConfigServiceCacheTime, OneNotInThePastIsStale) {
  // The source does not exist, so a failed fetch shows that it was asked and that the cached
  // values were not taken as fresh.
  auto settings = Settings((folder.path / "none.json").string());
  settings.dataDirectory = folder.path;
  const std::string fetchTime = GetParam();
  folder.Write(RemoteConfigService::kCacheFileName, R"({"fetchTime": )" + fetchTime +
                                                        R"(, "fetched": {"show_name": true}, "active": {"show_name": true}})");
  RemoteConfigService service(settings);
  EXPECT_TRUE(service.GetValue("show_name").AsBool());
  EXPECT_EQ(FetchAndSettle(service, kCacheExpiration), false);  // the source was read, and is missing
}

// One second ahead of `now`, the largest signed and unsigned 64-bit numbers, the smallest signed
// one, and a moment just before the epoch. Subtracting the extremes from `now` unchecked could
// overflow, which is undefined for signed integers.
INSTANTIATE_TEST_SUITE_P(Times, RemoteConfigServiceCacheTime,
                         ::testing::Values("1700000001000", "9223372036854775807", "18446744073709551615",
                                           "-9223372036854775808", "-5"));

struct CheckCase {
  const char* name;
  // A path below a plain file can never be a directory, so creating it fails whatever rights the
  // test runs with.
  bool dataDirectoryUnderAFile;
  ServicesStatus expected;
};

class RemoteConfigServiceCheck : public RemoteConfigServiceTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(RemoteConfigServiceCheck, ReportsWhetherTheServicesCanKeepTheirFiles) {
  auto settings = Settings("");
  settings.dataDirectory = GetParam().dataDirectoryUnderAFile ? folder.Write("plain-file", "x") / "data"
                                                              : folder.path / "data";
  RemoteConfigService service(settings);
  std::optional<ServicesStatus> status;
  service.CheckDependencies([&](ServicesStatus reported) { status = reported; });
  service.WaitForPendingWork();
  // The check does its file work on the worker as well, and its answer waits for a step like that
  // of a fetch.
  EXPECT_FALSE(status.has_value());
  world.Step(1.f / 60);
  EXPECT_EQ(status, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Storage, RemoteConfigServiceCheck,
                         ::testing::Values(CheckCase{"Writable", false, ServicesStatus::Available},
                                           CheckCase{"UnderAFile", true, ServicesStatus::StorageUnavailable}),
                         [](const auto& info) { return std::string(info.param.name); });

// A console served on 127.0.0.1 for the length of one test.
class LocalConsoleServer {
 public:
  // The answer is copied into the handler and runs on a server thread, while the test's own thread
  // waits for the fetch.
  explicit LocalConsoleServer(std::function<void(httplib::Response&)> answer) {
    server.Get("/console.json", [answer](const httplib::Request&, httplib::Response& response) { answer(response); });
    // The system picks a free port, so tests running side by side do not collide. Binding before
    // the thread starts means Address() is right once the constructor returns.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // The socket listens from the bind on; waiting for the loop makes stop() always reach it.
    while (!server.is_running()) std::this_thread::yield();
  }
  ~LocalConsoleServer() {
    // The thread sits in listen_after_bind until stop() ends it, so joining first would wait
    // forever. It must be joined, because destroying a joinable std::thread ends the process.
    server.stop();
    thread.join();
  }

  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port) + "/console.json"; }

 private:
  httplib::Server server;
  int port = 0;
  std::thread thread;
};

TEST_F(RemoteConfigServiceTest, FetchesFromAnAddress) {
  LocalConsoleServer console([](httplib::Response& response) {
    response.set_content(R"({"list_enable_map2": "8,11,18,19", "enable_reward": "false"})", "application/json");
  });
  RemoteConfigService service(Settings(console.Address()));
  ASSERT_EQ(FetchAndSettle(service, kCacheExpiration), true);
  ActivateAndSettle(service);
  EXPECT_EQ(service.GetValue("list_enable_map2").AsString(), "8,11,18,19");
  // The console sent the string "false", not a JSON boolean, and AsBool still reads it as false.
  EXPECT_FALSE(service.GetValue("enable_reward").AsBool());
}

struct AddressFailureCase {
  const char* name;
  int status;
  // An empty text means the answer carries no Retry-After header.
  const char* retryAfter;
  FetchFailureReason reason;
  // Counted from `now` and checked for throttled cases alone; the 0s of the others is not looked
  // at.
  std::chrono::seconds throttledFor;
};

class RemoteConfigServiceAddressFailure : public RemoteConfigServiceTest,
                                          public ::testing::WithParamInterface<AddressFailureCase> {};

TEST_P(RemoteConfigServiceAddressFailure, ReportsTheReason) {
  const AddressFailureCase& c = GetParam();
  LocalConsoleServer console([&](httplib::Response& response) {
    response.status = c.status;
    if (*c.retryAfter) response.set_header("Retry-After", c.retryAfter);
  });
  auto settings = Settings(console.Address());
  // This is the 3600 seconds expected when a 429 names no pause of its own.
  settings.throttleWindow = 3600s;
  RemoteConfigService service(settings);
  EXPECT_EQ(FetchAndSettle(service, kCacheExpiration), false);
  EXPECT_EQ(service.Info().failureReason, c.reason);
  if (c.reason == FetchFailureReason::Throttled) {
    EXPECT_EQ(service.Info().throttledEndTime, now + c.throttledFor);
  }
}

// A 429 throttles for the time it names: 120 gives 120 seconds, no header gives the 3600 second
// window, and the huge number is held to 24 hours. Other failing statuses count as plain errors.
INSTANTIATE_TEST_SUITE_P(
    Answers, RemoteConfigServiceAddressFailure,
    ::testing::Values(AddressFailureCase{"TooManyRequests", 429, "120", FetchFailureReason::Throttled, 120s},
                      AddressFailureCase{"TooManyRequestsNoRetry", 429, "", FetchFailureReason::Throttled, 3600s},
                      // A pause longer than a day is taken as a day, so the arithmetic of times holds.
                      AddressFailureCase{"TooManyRequestsForEver", 429, "9223372036854775807",
                                         FetchFailureReason::Throttled, 24h},
                      AddressFailureCase{"ServerError", 500, "", FetchFailureReason::Error, 0s},
                      AddressFailureCase{"NotFound", 404, "", FetchFailureReason::Error, 0s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigServiceTest, RefusesAnAnswerLargerThanTheLimit) {
  LocalConsoleServer console([](httplib::Response& response) {
    // More than 4096 bytes against a limit of 1024. The JSON is valid, so its size is the one
    // thing to refuse it for.
    response.set_content("{\"new_version\": \"" + std::string(4096, '9') + "\"}", "application/json");
  });
  auto settings = Settings(console.Address());
  settings.maxResponseBytes = 1024;
  RemoteConfigService service(settings);
  EXPECT_EQ(FetchAndSettle(service, kCacheExpiration), false);
  EXPECT_EQ(service.Info().failureReason, FetchFailureReason::Error);
}

TEST_F(RemoteConfigServiceTest, NothingAnswersAtAClosedPort) {
  std::string address;
  {
    // Started and stopped within the scope, so the address names a port that was really bound a
    // moment ago and has no listener now.
    LocalConsoleServer stopped([](httplib::Response&) {});
    address = stopped.Address();
  }
  RemoteConfigService service(Settings(address));
  EXPECT_EQ(FetchAndSettle(service, kCacheExpiration), false);
  EXPECT_EQ(service.Info().failureReason, FetchFailureReason::Error);
}

// A console that sends its answer one byte at a time, a little apart, until the reader goes.
class DrippingConsoleServer {
 public:
  DrippingConsoleServer() {
    server.Get("/console.json", [this](const httplib::Request&, httplib::Response& response) {
      // The provider is called again and again until it returns false, so the answer has no end of
      // its own.
      response.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
        // A byte every 50 ms keeps the connection busy, so a timeout on silence would not end the
        // read; it takes a limit on the whole request.
        std::this_thread::sleep_for(50ms);
        // Leading spaces are valid before a JSON value, so the reader cannot refuse the answer
        // early by its content. A failed write means the reader has gone.
        return !stopping && sink.write(" ", 1);
      });
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~DrippingConsoleServer() {
    // Set before stopping the server, so that a provider still sending returns false and its
    // handler ends; otherwise the shutdown could be left waiting for it.
    stopping = true;
    server.stop();
    thread.join();
  }

  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port) + "/console.json"; }

 private:
  httplib::Server server;
  // Written by the test's thread and read by a server thread, hence atomic.
  std::atomic<bool> stopping = false;
  int port = 0;
  std::thread thread;
};

TEST_F(RemoteConfigServiceTest, AnAnswerThatNeverEndsFailsAtTheDeadline) {
  DrippingConsoleServer console;
  auto settings = Settings(console.Address());
  // Real time: the fixture's `now` stands still during the fetch, so the deadline cannot be
  // measured with it. About 20 bytes arrive before it ends the read.
  settings.requestDeadline = 1s;
  RemoteConfigService service(settings);
  EXPECT_EQ(FetchAndSettle(service, kCacheExpiration), false);
  EXPECT_EQ(service.Info().failureReason, FetchFailureReason::Error);
}

TEST_F(RemoteConfigServiceTest, CancellingEndsAReadInFlight) {
  DrippingConsoleServer console;
  auto settings = Settings(console.Address());
  // An hour, so that the deadline cannot be what ends this read.
  settings.requestDeadline = 3600s;
  RemoteConfigService service(settings);
  std::optional<bool> outcome;
  service.Fetch(kCacheExpiration, [&](bool succeeded) { outcome = succeeded; });
  // Takes the place of WaitForPendingWork. The callback is not dropped: it still runs on the next
  // step, with false.
  service.CancelPendingWork();
  world.Step(1.f / 60);
  EXPECT_EQ(outcome, false);
}

TEST_F(RemoteConfigServiceTest, APipeIsNoConsole) {
  const auto pipe = folder.path / "console.json";
  // A pipe exists and has a path like a file, so checking for existence alone would accept it.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  RemoteConfigService service(Settings(pipe.string()));
  EXPECT_EQ(FetchAndSettle(service, kCacheExpiration), false);  // opening it would wait for a writer
  EXPECT_EQ(service.Info().failureReason, FetchFailureReason::Error);
}

}  // namespace
}  // namespace qv
