/*
 * Checks where the game's data directory is placed and when it is created. Locating works from an
 * override and an environment lookup passed in as a function, so tests supply a map and leave the
 * process environment alone. Creation is left to the first request for a file, which is tested on
 * a real scratch directory along with the error for a blocked path.
 */
#include "platform/services/device/DataDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/services/device/ScratchDirectory.h"

namespace qv {
namespace {

// The returned function owns its copy of the map, so it may outlive the call. A missing name gives
// nullopt and a variable set to "" gives an empty string, which the table needs to tell apart.
EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

struct LocateCase {
  const char* description;
  std::string overridePath;
  std::map<std::string, std::string> variables;
  std::filesystem::path expected;
};

TEST(DataDirectoryTest, LocateTakesTheFirstChoiceThatApplies) {
  const std::map<std::string, std::string> everything{
      {"QUORVIX_HOME", "/q"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ana"}};
  // The override and QUORVIX_HOME are used as they are, while XDG_DATA_HOME gets "quorvix"
  // appended and HOME gets ".local/share/quorvix".
  const LocateCase cases[] = {
      {"override beats the environment", "/chosen", everything, "/chosen"},
      {"QUORVIX_HOME beats XDG", "", everything, "/q"},
      {"XDG data home", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ana"}}, "/xdg/quorvix"},
      {"home fallback", "", {{"HOME", "/home/ana"}}, "/home/ana/.local/share/quorvix"},
      {"empty values count as unset", "", {{"QUORVIX_HOME", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
       "/h/.local/share/quorvix"},
      {"a relative XDG_DATA_HOME is ignored", "", {{"XDG_DATA_HOME", "data"}, {"HOME", "/h"}},
       "/h/.local/share/quorvix"},
  };
  for (const LocateCase& c : cases) {
    EXPECT_EQ(DataDirectory::Locate(c.overridePath, FakeEnvironment(c.variables)).Root(), c.expected)
        << c.description;
  }
}

TEST(DataDirectoryTest, RelativeChoicesBecomeAbsolute) {
  const DataDirectory directory = DataDirectory::Locate("", FakeEnvironment({{"QUORVIX_HOME", "saves"}}));
  EXPECT_EQ(directory.Root(), std::filesystem::current_path() / "saves");
}

TEST(DataDirectoryTest, FileCreatesTheMissingDirectoryOnFirstUse) {
  ScratchDirectory scratch;
  // Two levels are missing, so creating only the last one would not be enough.
  const DataDirectory directory(scratch.Path() / "a" / "b");
  EXPECT_FALSE(std::filesystem::exists(directory.Root()));

  EXPECT_EQ(directory.File("prefs.db"), scratch.Path() / "a" / "b" / "prefs.db");
  EXPECT_TRUE(std::filesystem::is_directory(directory.Root()));
}

TEST(DataDirectoryTest, FileNamesTheDirectoryWhenAFileIsInTheWay) {
  ScratchDirectory scratch;
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // directory is used.
  std::ofstream(scratch.Path() / "blocked") << "not a folder";
  const DataDirectory directory(scratch.Path() / "blocked");

  try {
    directory.File("prefs.db");
    // Without this, a call that returned normally would pass unnoticed.
    FAIL() << "expected an error";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr((scratch.Path() / "blocked").string()));
  }
}

}  // namespace
}  // namespace qv
