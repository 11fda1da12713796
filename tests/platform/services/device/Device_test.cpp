/*
 * Checks the device services: a stored unique identifier, the language, reachability, opening
 * addresses and logged platform calls. The identifier tests work on real files in a scratch
 * directory and make new Device objects to stand for later runs. Everything that would reach the
 * system, such as the environment, the network probe and the URL opener, is replaced by a
 * function, and settings are changed on a live device to show that they take effect on the next
 * call. Log lines are captured where a warning or message is part of the behaviour.
 */
#include "platform/services/device/Device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "platform/services/device/LogCapture.h"
#include "platform/services/device/ScratchDirectory.h"

namespace qv {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// MatchesRegex has to match the whole string, so this also fixes the length at 32.
constexpr const char* kIdentifierPattern = "[0-9a-f]{32}";

// Returns the content with its final newline, which the identifier tests compare too; a file that
// can't be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DeviceTest : public ::testing::Test {
 protected:
  // Must stay above dataDirectory, whose initializer uses this path.
  ScratchDirectory scratch;
  DataDirectory dataDirectory{scratch.Path() / "data"};
};

TEST_F(DeviceTest, UniqueIdentifierIsMadeOnceAndReadBackByLaterInstances) {
  const std::string first = Device(dataDirectory).UniqueIdentifier();

  EXPECT_THAT(first, MatchesRegex(kIdentifierPattern));
  // A new Device has nothing in memory from the first, so an equal value must have come from the
  // file.
  EXPECT_EQ(Device(dataDirectory).UniqueIdentifier(), first);
  EXPECT_EQ(ReadFile(dataDirectory.Root() / Device::kIdentifierFileName), first + "\n");
}

TEST_F(DeviceTest, UniqueIdentifierDiffersBetweenDataDirectories) {
  const DataDirectory other(scratch.Path() / "other");
  EXPECT_NE(Device(dataDirectory).UniqueIdentifier(), Device(other).UniqueIdentifier());
}

TEST_F(DeviceTest, UniqueIdentifierKeepsAStoredValue) {
  std::ofstream(dataDirectory.File(Device::kIdentifierFileName)) << "3fa9c0d1e2f30415263748596a7b8c9d\n";
  EXPECT_EQ(Device(dataDirectory).UniqueIdentifier(), "3fa9c0d1e2f30415263748596a7b8c9d");
}

TEST_F(DeviceTest, DamagedIdentifierFileIsReplacedWithAWarning) {
  const std::filesystem::path file = dataDirectory.File(Device::kIdentifierFileName);
  // The values are empty, too short, made of letters outside the hex digits, and too long although
  // they begin with a valid identifier. The last one would slip through a check of the first 32
  // characters only.
  for (const char* damaged : {"", "3fa9c", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", "3fa9c0d1e2f30415263748596a7b8c9d00"}) {
    std::ofstream(file) << damaged;
    // A new capture in each round keeps the warning count at one per damaged value.
    LogCapture log;

    const std::string identifier = Device(dataDirectory).UniqueIdentifier();

    EXPECT_THAT(identifier, MatchesRegex(kIdentifierPattern)) << damaged;
    EXPECT_EQ(ReadFile(file), identifier + "\n") << damaged;
    ASSERT_EQ(log.At(LogLevel::Warning).size(), 1u) << damaged;
    EXPECT_THAT(log.At(LogLevel::Warning)[0].text, HasSubstr(file.string()));
  }
  // A default directory iterator marks the end, so this counts the entries: just the identifier
  // file may remain.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDirectory.Root()), {}), 1)
      << "no pending files are left behind";
}

TEST_F(DeviceTest, UnwritableDataDirectoryGivesAnIdentifierForThisRun) {
  std::ofstream(scratch.Path() / "blocked") << "a file, not a folder";
  // A plain file where the directory should be makes storing the identifier impossible.
  const Device device{DataDirectory(scratch.Path() / "blocked")};
  LogCapture log;

  const std::string identifier = device.UniqueIdentifier();

  EXPECT_THAT(identifier, MatchesRegex(kIdentifierPattern));
  // With nothing on disk, the same Device has to remember its value. The single warning below
  // covers both calls.
  EXPECT_EQ(device.UniqueIdentifier(), identifier);
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
}

TEST_F(DeviceTest, LanguageComesFromTheSettingBeforeTheEnvironment) {
  Device device(dataDirectory);
  // Only LANG is set, and its region and encoding parts must not matter: "fr_FR.UTF-8" gives
  // "French".
  device.SetEnvironment([](const std::string& name) -> std::optional<std::string> {
    if (name == "LANG") return "fr_FR.UTF-8";
    return std::nullopt;
  });
  EXPECT_EQ(device.Language(), "French");

  device.Settings().language = "vi";
  EXPECT_EQ(device.Language(), "Vietnamese");
}

TEST_F(DeviceTest, OfflineSettingOverridesTheSystem) {
  Device device(dataDirectory);
  device.SetReachabilityProbe([] { return true; });
  EXPECT_TRUE(device.InternetReachable());

  // The probe still answers true here, so the false result can come only from the setting.
  device.Settings().offline = true;
  EXPECT_FALSE(device.InternetReachable());

  device.Settings().offline = false;
  device.SetReachabilityProbe([] { return false; });
  EXPECT_FALSE(device.InternetReachable());
}

TEST_F(DeviceTest, VersionComesFromTheBuild) { EXPECT_THAT(Device::Version(), MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+")); }

class DeviceUrlTest : public DeviceTest {
 protected:
  DeviceUrlTest() {
    // Records addresses instead of launching anything, and reports success so that OpenURL can
    // return true.
    device.SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }

  Device device{dataDirectory};
  std::vector<std::string> opened;
};

TEST_F(DeviceUrlTest, OpensWebAndStoreAddresses) {
  const char* accepted[] = {
      "https://quorvix.example/leaderboard",
      "http://quorvix.example",
      "market://details?id=com.quorvix.game",
      "HTTPS://quorvix.example",
  };
  for (const char* url : accepted) EXPECT_TRUE(device.OpenURL(url)) << url;
  // The addresses must arrive unchanged and in order, with the upper-case scheme kept as written.
  EXPECT_THAT(opened, ElementsAre(accepted[0], accepted[1], accepted[2], accepted[3]));
}

TEST_F(DeviceUrlTest, RefusesOtherAddressesWithALogLine) {
  // Covers other schemes, a missing scheme, nothing after the scheme, a space or line break
  // inside, and characters in front of an otherwise accepted address.
  const std::string refused[] = {
      "javascript:alert(1)",
      "file:///etc/passwd",
      "",
      "ftp://quorvix.example/file",
      "https://",
      "quorvix.example",
      "https://quorvix.example/a b",
      "https://quorvix.example/\n[error] forged line",
      " https://quorvix.example",
      "-https://quorvix.example",
  };
  for (const std::string& url : refused) {
    LogCapture log;
    EXPECT_FALSE(device.OpenURL(url)) << url;
    ASSERT_EQ(log.At(LogLevel::Warning).size(), 1u) << url;
    EXPECT_THAT(log.At(LogLevel::Warning)[0].text, HasSubstr("refused"));
    // Even the address with a line break must give a single log line.
    EXPECT_THAT(log.At(LogLevel::Warning)[0].text, ::testing::Not(HasSubstr("\n")));
  }
  EXPECT_THAT(opened, IsEmpty());
}

TEST_F(DeviceUrlTest, OnlyLogsWhenOpeningIsOff) {
  device.Settings().openUrls = false;
  LogCapture log;

  // With opening turned off the call returns false, the same result as a refusal, but logs at Info
  // and not as a warning.
  EXPECT_FALSE(device.OpenURL("https://quorvix.example"));

  EXPECT_THAT(opened, IsEmpty());
  ASSERT_EQ(log.At(LogLevel::Info).size(), 1u);
  EXPECT_THAT(log.At(LogLevel::Info)[0].text, HasSubstr("https://quorvix.example"));
}

TEST_F(DeviceUrlTest, ReportsAnOpenerThatFails) {
  // Takes the place of the fixture's recorder; its false must come through as the result of
  // OpenURL.
  device.SetUrlOpener([](const std::string&) { return false; });
  EXPECT_FALSE(device.OpenURL("https://quorvix.example"));
}

TEST_F(DeviceTest, PlatformStaticCallsAreOnlyLogged) {
  LogCapture log;
  Device(dataDirectory).CallPlatformStatic("com.quorvix.Review", "Launch", {"fast", "2"});

  // Counts lines of every level, so nothing else may be logged. Class and method are joined by a
  // dot, arguments by a comma and a space.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_THAT(log.lines[0].text, HasSubstr("com.quorvix.Review.Launch(fast, 2)"));
}

}  // namespace
}  // namespace qv
