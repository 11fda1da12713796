// The layers hold only if someone checks them: the platform knows nothing of the game, and the
// game reaches SDL, GL and Bullet only through the platform's own types.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(QV_SOURCE_DIR) / "src";
// Both the header check and the walk over the game's sources use this list, so a new game folder
// has to be added here to be covered.
const char* const kGameFolders[] = {"core", "characters", "rounds", "profile", "online", "ads", "analytics", "ui"};

struct Include {
  fs::path file;
  int line;
  std::string target;
};

// Reads each .h and .cpp file line by line and keeps the text between the quotes or angle
// brackets. A missing folder gives an empty list.
std::vector<Include> IncludesUnder(const fs::path& folder) {
  static const std::regex includeLine(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<Include> found;
  if (!fs::exists(folder)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    auto extension = entry.path().extension();
    if (extension != ".h" && extension != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      std::smatch match;
      // The match points into text, which the next getline overwrites, so the target is stored as
      // its own string.
      if (std::regex_search(text, match, includeLine)) found.push_back({entry.path(), number, match[1]});
    }
  }
  return found;
}

bool IsGameHeader(const std::string& target) {
  for (const char* folder : kGameFolders) {
    // A match at position 0 with the slash added means "ui/Popup.h" counts as a game header and
    // "platform/ui/Button.h" does not.
    if (target.rfind(std::string(folder) + "/", 0) == 0) return true;
  }
  return false;
}

bool IsPlatformLibraryHeader(const std::string& target) {
  // A library name must be followed by a slash, underscore or dot, as in "SDL2/SDL.h" or "SDL.h";
  // Bullet's flat headers are caught by "bt" and a capital.
  static const std::regex library(R"(^(SDL\d?|GL|GLES\d?|EGL|KHR|bullet|Bullet|LinearMath|BulletCollision|BulletDynamics)[/_.]|^bt[A-Z])");
  return std::regex_search(target, library);
}

std::string Describe(const Include& include) {
  return fs::relative(include.file, QV_SOURCE_DIR).string() + ":" + std::to_string(include.line) + " includes " +
         include.target;
}

TEST(IncludeRules, PlatformNeverIncludesGameHeaders) {
  for (const Include& include : IncludesUnder(kSource / "platform")) {
    // EXPECT rather than ASSERT lets one run list every offending include.
    EXPECT_FALSE(IsGameHeader(include.target)) << Describe(include);
  }
}

TEST(IncludeRules, GameNeverIncludesSdlGlOrBullet) {
  for (const char* folder : kGameFolders) {
    for (const Include& include : IncludesUnder(kSource / folder)) {
      EXPECT_FALSE(IsPlatformLibraryHeader(include.target)) << Describe(include);
    }
  }
}

// Guards the two rules above against passing merely because a pattern matches nothing.
TEST(IncludeRules, TheCheckRecognisesWhatItForbids) {
  EXPECT_TRUE(IsGameHeader("core/RankManager.h"));
  EXPECT_FALSE(IsGameHeader("platform/engine/World.h"));
  for (const char* forbidden : {"SDL2/SDL.h", "SDL.h", "GLES3/gl3.h", "EGL/egl.h", "btBulletDynamicsCommon.h",
                                "bullet/btBulletCollisionCommon.h", "LinearMath/btVector3.h"}) {
    EXPECT_TRUE(IsPlatformLibraryHeader(forbidden)) << forbidden;
  }
  EXPECT_FALSE(IsPlatformLibraryHeader("platform/physics/MotorDriver.h"));
}

}  // namespace
