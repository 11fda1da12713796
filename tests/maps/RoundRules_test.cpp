// The round table is the one place a round's rules live: the build list, the scene files and the
// remote round lists must agree with it.
#include "maps/RoundRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/RemoteConfig.h"

namespace quorvix {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(QV_SOURCE_DIR) / "assets";

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

std::vector<int> ParseList(const std::string& text) {
  std::vector<int> indices;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) indices.push_back(std::stoi(item));
  return indices;
}

// The characters that go into each round of a match: a round starts no more than these.
constexpr int kEntering[] = {50, 20, 10};
// Round 1 ends when this many have qualified.
constexpr int kRoundOneTarget = 20;

// An empty message when every index of the round's list is a round type that can be played there.
std::string CheckRoundList(const std::string& name, int round, const std::vector<int>& list) {
  std::string faults;
  for (int buildIndex : list) {
    const RoundRules* rules = RulesOfBuildIndex(buildIndex);
    if (!rules) {
      faults += name + ": " + std::to_string(buildIndex) + " is no round scene; ";
      continue;
    }
    if (round == 1 && rules->ranking == Ranking::Survival && rules->survivalCap > 0 &&
        rules->survivalCap <= kRoundOneTarget) {
      faults += name + ": " + std::string(rules->scene) + " counts too few characters for round 1; ";
    }
  }
  return faults;
}

TEST(RoundRules, OneRowPerMapFoundByItsSceneAndBuildIndex) {
  std::set<std::string_view> scenes;
  std::set<int> indices;
  for (const RoundRules& rules : RoundTable()) {
    EXPECT_EQ(&RulesOf(rules.map), &rules);
    EXPECT_EQ(RulesOfScene(rules.scene), &rules);
    EXPECT_EQ(RulesOfBuildIndex(rules.buildIndex), &rules);
    EXPECT_TRUE(scenes.insert(rules.scene).second) << rules.scene;
    EXPECT_TRUE(indices.insert(rules.buildIndex).second) << rules.scene;
    EXPECT_FALSE(rules.music.empty()) << rules.scene;
    for (size_t round = 0; round < 3; ++round) EXPECT_LE(rules.characters[round], kEntering[round]) << rules.scene;
  }
  EXPECT_EQ(RulesOfScene("Menu"), nullptr);
  EXPECT_EQ(RulesOfBuildIndex(0), nullptr);
  EXPECT_EQ(RulesOfBuildIndex(static_cast<int>(BuildSceneNames().size())), nullptr);
}

TEST(RoundRules, TheBuildListIsTheScreensThenTheRoundsByBuildIndex) {
  const nlohmann::json build = ReadJson(kAssets / "scenes" / "build.json");
  const std::vector<std::string> listed = build.at("scenes");
  ASSERT_EQ(listed.size(), BuildSceneNames().size());
  for (size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i], BuildSceneNames()[i]) << "build index " << i;
  for (size_t i = 0; i < ScreenSceneNames().size(); ++i) EXPECT_EQ(BuildSceneNames()[i], ScreenSceneNames()[i]);
}

// A built round scene names its map in its destination registry; a reserved one has no file yet.
TEST(RoundRules, EachBuiltRoundSceneNamesItsOwnMap) {
  const nlohmann::json build = ReadJson(kAssets / "scenes" / "build.json");
  const std::set<std::string> reserved = build.at("reserved");
  for (const RoundRules& rules : RoundTable()) {
    const fs::path file = kAssets / "scenes" / (std::string(rules.scene) + ".json");
    if (reserved.contains(std::string(rules.scene))) {
      EXPECT_FALSE(fs::exists(file)) << rules.scene << " is reserved but has a scene file";
      continue;
    }
    ASSERT_TRUE(fs::exists(file)) << rules.scene;
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"currentMap\": \"" + std::string(rules.scene) + "\""), std::string::npos)
        << rules.scene << ".json does not name its map";
  }
}

TEST(RoundRules, BuiltInAndShippedRoundListsPlayOnlyRoundsThatFit) {
  const nlohmann::json shipped = ReadJson(kAssets / "remote" / "console.json");
  for (int round = 1; round <= 3; ++round) {
    const std::string name = "list_enable_map" + std::to_string(round);
    std::vector<int> builtIn;
    for (const RemoteConfig::Key& key : RemoteConfig::Keys()) {
      if (key.name == name) builtIn = ParseList(std::get<std::string>(key.defaultValue));
    }
    ASSERT_FALSE(builtIn.empty()) << name;
    const std::vector<int> shippedList = ParseList(shipped.at(name).get<std::string>());
    EXPECT_EQ(CheckRoundList(name + " (built in)", round, builtIn), "");
    EXPECT_EQ(CheckRoundList(name + " (shipped)", round, shippedList), "");
    // The shipped values only add rounds to the built-in ones.
    for (int buildIndex : builtIn) {
      EXPECT_NE(std::ranges::find(shippedList, buildIndex), shippedList.end()) << name << " drops " << buildIndex;
    }
  }
}

TEST(RoundRules, TheListCheckCatchesWhatDoesNotFit) {
  EXPECT_EQ(CheckRoundList("list", 1, {5, 7}), "");
  EXPECT_NE(CheckRoundList("list", 1, {3}), "");   // the knock-out screen
  EXPECT_NE(CheckRoundList("list", 1, {8}), "");   // Hexagon counts 20: nobody could go out in round 1
}

}  // namespace
}  // namespace quorvix
