// The layers hold only if someone checks them: the platform knows nothing of the game, the game
// reaches SDL, GL and Bullet only through the platform's own types, each game folder includes only
// folders ranked below it, and each library's CMake dependencies name what its files include.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(QV_SOURCE_DIR) / "src";
const char* const kGameFolders[] = {"core", "characters", "rounds", "maps", "profile", "online", "ads", "analytics", "ui"};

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

// The game's order, lowest first. A file may include its own folder and folders of a lower rank;
// the longest folder that prefixes a path decides its rank.
//  - profile, ui/sound: the player's profile and the game's sounds and music, over the platform.
//  - maps, analytics: the round table (which names each round's music) and the event catalogue.
//  - ui: the interface toolkit (widgets, toasts, popups, tweens, sound) the dialogs of online and
//    ads are built from, so it stands below them.
//  - online, ads: remote values, notifications, leaderboards and the rating prompt; the rewarded
//    videos build on online.
//  - characters/destination: the round's course and map, which the round systems read; it knows no
//    character.
//  - core: the match flow and the round systems (roster, scenes, spawner, ranks, summary), with the
//    connectivity watch and the update prompt, which act on the roster's remote switches.
//  - ui/lobby: the lobby's screens, which start matches and show the profile.
//  - characters/obstacles, characters, characters/race, characters/seesaw: the course pieces, the
//    controllers that ride them, the race bots, the see-saw bots that jump by the race bots' rules;
//    ui/round, the round's widgets that follow the player's character.
//  - rounds: one folder per round type; rounds include none of each other.
//  - app: the program.
//  - server: quorvix-server, which shares no game code: it stands with the platform and includes
//    neither the platform nor the game.
const std::map<std::string, int> kRanks = {
    {"platform", 0},  {"server", 0},
    {"profile", 1},   {"ui/sound", 1},
    {"maps", 2},      {"analytics", 2},
    {"ui", 3},
    {"online", 4},
    {"ads", 5},
    {"characters/destination", 6},
    {"core", 7},
    {"characters/obstacles", 8}, {"ui/lobby", 8},
    {"characters", 9},
    {"characters/race", 10}, {"ui/round", 10},
    {"characters/seesaw", 11},
    {"rounds", 12},
    {"app", 13},
};

// The folder that ranks a path under src/: the longest key of kRanks that prefixes it, and for
// rounds/ the round's own folder, so that rounds do not include each other.
std::string RankedFolder(const std::string& path) {
  std::string best;
  for (const auto& [folder, rank] : kRanks) {
    if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
  }
  if (best == "rounds") {
    const size_t end = path.find('/', best.size() + 1);
    if (end != std::string::npos) return path.substr(0, end);
  }
  return best;
}

int RankOf(const std::string& folder) {
  const size_t slash = folder.find('/');
  if (slash != std::string::npos && folder.compare(0, slash, "rounds") == 0) return kRanks.at("rounds");
  return kRanks.at(folder);
}

std::string SourcePath(const fs::path& file) { return fs::relative(file, kSource).generic_string(); }

// Game includes between folders: source folder -> target folder -> the includes.
using FolderGraph = std::map<std::string, std::map<std::string, std::vector<Include>>>;

FolderGraph GameGraph() {
  FolderGraph graph;
  for (const auto& entry : fs::directory_iterator(kSource)) {
    if (!entry.is_directory() || entry.path().filename() == "platform") continue;
    for (const Include& include : IncludesUnder(entry.path())) {
      const std::string from = RankedFolder(SourcePath(include.file));
      const std::string to = RankedFolder(include.target);
      if (from.empty() || to.empty() || from == to) continue;
      graph[from][to].push_back(include);
    }
  }
  return graph;
}

TEST(IncludeRules, EveryGameFolderHasARank) {
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = SourcePath(entry.path());
    if (path.rfind("platform/", 0) == 0 || entry.path().extension() == ".txt") continue;
    EXPECT_FALSE(RankedFolder(path).empty()) << path << " is in no ranked folder";
  }
}

// Every include between folders goes to a lower rank, so the folder graph has no loop. The test
// prints the graph by rank, each folder with the folders it includes and their ranks.
TEST(IncludeRules, GameFoldersIncludeOnlyLowerRanks) {
  std::ostringstream ranks;
  std::map<int, std::set<std::string>> byRank;
  const FolderGraph graph = GameGraph();
  int edges = 0;
  for (const auto& [from, targets] : graph) {
    byRank[RankOf(from)].insert(from);
    for (const auto& [to, includes] : targets) {
      byRank[RankOf(to)].insert(to);
      ++edges;
      if (RankOf(to) < RankOf(from)) continue;
      for (const Include& include : includes) {
        ADD_FAILURE() << Describe(include) << ": " << from << " (rank " << RankOf(from) << ") may not include " << to
                      << " (rank " << RankOf(to) << ")";
      }
    }
  }
  for (const auto& [rank, folders] : byRank) {
    ranks << "rank " << rank << ":";
    for (const std::string& folder : folders) {
      ranks << " " << folder;
      if (auto found = graph.find(folder); found != graph.end()) {
        ranks << " ->";
        for (const auto& [to, includes] : found->second) ranks << " " << to << "(" << RankOf(to) << ")";
        ranks << ";";
      }
    }
    ranks << "\n";
  }
  if (!::testing::Test::HasFailure()) {
    ranks << graph.size() << " folders include others over " << edges
          << " edges, each to a lower rank: the folder include graph has no loop\n";
  }
  std::printf("%s", ranks.str().c_str());
}

TEST(IncludeRules, TheRanksReadPathsByTheirLongestFolder) {
  EXPECT_EQ(RankedFolder("characters/destination/Map.h"), "characters/destination");
  EXPECT_EQ(RankedFolder("characters/CharacterController.h"), "characters");
  EXPECT_EQ(RankedFolder("rounds/hexagon/HexCell.h"), "rounds/hexagon");
  EXPECT_EQ(RankedFolder("nlohmann/json.hpp"), "");
  EXPECT_LT(RankOf("core"), RankOf("characters"));
  EXPECT_EQ(RankOf("rounds/hexagon"), RankOf("rounds/tilefall"));
}

// Each folder of src/ with a CMakeLists.txt is one library; its qv_library() call names its
// dependencies.
struct Library {
  std::string name;
  std::set<std::string> deps;
};

std::map<std::string, Library> Libraries() {
  static const std::regex call(R"(qv_library\((\w+)([^)]*)\))");
  static const std::regex word(R"([A-Za-z_][\w:]*)");
  std::map<std::string, Library> libraries;
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    if (entry.path().filename() != "CMakeLists.txt") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string body = std::regex_replace(text.str(), std::regex("#[^\n]*"), "");
    body = std::regex_replace(body, std::regex(R"(\$<TARGET_NAME_IF_EXISTS:(\w+)>)"), "$1");
    std::smatch match;
    if (!std::regex_search(body, match, call)) continue;
    Library library{match[1], {}};
    const std::string args = match[2];
    for (auto it = std::sregex_iterator(args.begin(), args.end(), word); it != std::sregex_iterator(); ++it) {
      const std::string dep = (*it)[0];
      if (dep != "DEPS") library.deps.insert(dep);
    }
    libraries[SourcePath(entry.path().parent_path())] = library;
  }
  return libraries;
}

// The library a path under src/ belongs to: the nearest folder above it with a library.
const Library* LibraryOf(const std::map<std::string, Library>& libraries, std::string path) {
  for (size_t slash = path.rfind('/'); slash != std::string::npos; slash = path.rfind('/')) {
    path.resize(slash);
    if (auto found = libraries.find(path); found != libraries.end()) return &found->second;
  }
  return nullptr;
}

TEST(IncludeRules, EachLibraryNamesWhatItsFilesInclude) {
  const std::map<std::string, Library> libraries = Libraries();
  ASSERT_TRUE(libraries.contains("core"));
  for (const Include& include : IncludesUnder(kSource)) {
    const Library* from = LibraryOf(libraries, SourcePath(include.file));
    const Library* to = LibraryOf(libraries, include.target);
    if (!from || !to || from == to || !fs::exists(kSource / include.target)) continue;
    EXPECT_TRUE(from->deps.contains(to->name))
        << Describe(include) << ": " << from->name << " does not name " << to->name << " in its CMake dependencies";
  }
}

}  // namespace
