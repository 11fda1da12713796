// A component that is written and unit-tested but placed in no scene or prefab never runs in the
// game. Every component type a game folder registers is placed in some scene or prefab file, or is
// listed below with what creates it in a run (code a scenario reaches) or why nothing does yet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(QV_SOURCE_DIR) / "src";
const fs::path kAssets = fs::path(QV_SOURCE_DIR) / "assets";

// Registered component types that no scene or prefab file names.
const std::map<std::string, std::string> kNotPlaced = {
    // Created by code that the scenario runs reach.
    {"PlayerAutopilot", "added to the player by ExamplePlayer in every --autopilot run (tests/app/scenarios.cmake)"},
    {"SeeSawManager", "created on first use by the see-saw riders of SeeSaw and Race1 (app.seesaw_round)"},
    {"GridsManager", "created on first use by the Hexagon round's bots and destinations"},
    // Not reached yet: the screens or rounds that place them are still to come.
    {"Rotator", "a decoration no scene uses yet"},
    {"Arrow", "an arrow over a character; the round HUD's PlayerMarker marks the player instead"},
    {"FollowObject", "keeps an object on a target; no course uses it yet"},
};

// Types named by QV_COMPONENT in the game folders (everything under src/ but the platform).
std::set<std::string> GameComponentTypes() {
  static const std::regex registration(R"(QV_COMPONENT\(\s*(\w+))");
  std::set<std::string> types;
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    const fs::path relative = fs::relative(entry.path(), kSource);
    if (!entry.is_regular_file() || entry.path().extension() != ".cpp" || *relative.begin() == "platform") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), registration), end; it != end; ++it) {
      types.insert((*it)[1]);
    }
  }
  return types;
}

void CollectPlaced(const nlohmann::json& node, std::set<std::string>& placed) {
  if (node.is_object()) {
    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
      for (const auto& component : *components) {
        if (component.is_object() && component.contains("type")) placed.insert(component["type"].get<std::string>());
      }
    }
    // An override may turn a prefab's component into another type.
    if (auto replacement = node.find("replaceWith"); replacement != node.end() && replacement->is_string()) {
      placed.insert(replacement->get<std::string>());
    }
    for (const auto& [key, value] : node.items()) CollectPlaced(value, placed);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectPlaced(value, placed);
  }
}

// Types named in every scene and prefab file.
std::set<std::string> PlacedComponentTypes() {
  std::set<std::string> placed;
  for (const fs::path& folder : {kAssets / "scenes", kAssets / "prefabs"}) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      CollectPlaced(nlohmann::json::parse(in), placed);
    }
  }
  return placed;
}

TEST(ComponentPlacement, EveryGameComponentIsPlacedOrListedWithWhatCreatesIt) {
  const std::set<std::string> game = GameComponentTypes();
  const std::set<std::string> placed = PlacedComponentTypes();
  ASSERT_GT(game.size(), 50u) << "the registrations were not found under " << kSource;
  for (const std::string& type : game) {
    EXPECT_NE(qv::ComponentRegistry::Global().FindComponent(type), nullptr) << type << " is not registered";
    if (placed.count(type) == 0) {
      EXPECT_TRUE(kNotPlaced.count(type))
          << type << " is registered but placed in no scene or prefab: place it where the game needs it, or list "
          << "what creates it in kNotPlaced";
    }
  }
}

// The list stays true: an entry whose type is placed by now, or gone, is taken out.
TEST(ComponentPlacement, TheListHoldsOnlyUnplacedGameComponents) {
  const std::set<std::string> game = GameComponentTypes();
  const std::set<std::string> placed = PlacedComponentTypes();
  for (const auto& [type, reason] : kNotPlaced) {
    EXPECT_TRUE(game.count(type)) << type << " is no longer a game component";
    EXPECT_FALSE(placed.count(type)) << type << " is placed now: take it out of kNotPlaced";
  }
}

}  // namespace
