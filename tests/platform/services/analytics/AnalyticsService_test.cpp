/*
 * Checks that analytics events and user properties end up as one JSON object per line in a local
 * file. Each test gets a fresh temporary folder and a fixed clock, so whole lines can be compared
 * as text. A service must be marked ready before it writes; the tests cover both sides of that
 * switch, appending across runs, and a file that can't be opened.
 */
#include "platform/services/analytics/AnalyticsService.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace qv {
namespace {

using nlohmann::ordered_json;

class AnalyticsServiceTest : public ::testing::Test {
 protected:
  AnalyticsServiceTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvix-analytics-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own buffer, and the
    // folder may be read from the pattern only after the call succeeds.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    folder = pattern;
  }
  ~AnalyticsServiceTest() override {
    // A test may install a sink that refers to its local variables, so the sink is reset before
    // anything logs after that test.
    log::SetSink({});
    // The error code overload keeps a failed cleanup from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::vector<std::string> ReadLines(const std::filesystem::path& path) const {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path folder;
  // 1,700,000,000,250 ms is written as 1700000000.25 s; the quarter second shows that fractions
  // survive, and it is exact in binary.
  AnalyticsService::Clock clock = [] {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'250));
  };
};

TEST_F(AnalyticsServiceTest, WritesEventsAndUserPropertiesAsJsonLines) {
  auto path = folder / AnalyticsService::kFileName;
  AnalyticsService service(path, clock);
  service.SetReady(true);
  service.LogEvent("game_play", {{"level", std::string("Race1")}, {"days", int64_t{2}}, {"value", 0.5}});
  service.SetUserProperty("user_first_open_time", "1700000000");

  auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 2u);
  // ordered_json keeps insertion order, so this comparison fixes the order of the keys as well as
  // their values.
  EXPECT_EQ(lines[0], ordered_json({{"time", 1700000000.25},
                                    {"type", "event"},
                                    {"name", "game_play"},
                                    {"params", {{"level", "Race1"}, {"days", 2}, {"value", 0.5}}}})
                          .dump());
  EXPECT_EQ(lines[1], ordered_json({{"time", 1700000000.25},
                                    {"type", "user_property"},
                                    {"name", "user_first_open_time"},
                                    {"value", "1700000000"}})
                          .dump());
}

TEST_F(AnalyticsServiceTest, LinesOfEarlierRunsAreKept) {
  auto path = folder / AnalyticsService::kFileName;
  for (int run = 0; run < 2; ++run) {
    // The service is destroyed at the end of each round, so the second one meets an existing file
    // and must append to it.
    AnalyticsService service(path, clock);
    service.SetReady(true);
    service.LogEvent("remoteconfig_fetched");
  }
  EXPECT_EQ(ReadLines(path).size(), 2u);
}

TEST_F(AnalyticsServiceTest, NothingIsKeptBeforeTheServiceIsReady) {
  auto path = folder / AnalyticsService::kFileName;
  AnalyticsService service(path, clock);
  service.LogEvent("game_play");
  service.SetUserProperty("user_first_open_time", "1");
  // Not even an empty file may appear before the service is ready.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(AnalyticsServiceTest, AnUnwritableFileWarnsOnceAndTheGameGoesOn) {
  std::vector<std::string> warnings;
  log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  // The parent folder doesn't exist, so opening the file fails; two events must still give a
  // single warning.
  AnalyticsService service(folder / "missing-folder" / AnalyticsService::kFileName, clock);
  service.SetReady(true);
  service.LogEvent("game_play");
  service.LogEvent("game_over");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("missing-folder"), std::string::npos);
}

}  // namespace
}  // namespace qv
