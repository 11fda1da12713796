// What every built round shows from the player's camera: ground in the water's blue-cyan reads as
// water, so nothing a character stands on in a round scene may share the water's hue family.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "maps/RoundRules.h"

namespace quorvix {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(QV_SOURCE_DIR) / "assets";
constexpr const char* kWater = "CourseWater";
// Degrees of hue either side of the water's that count as its family. Wide, because the sky's blue
// ambient light pulls pale greens and violets towards cyan and blue on screen.
constexpr float kFamilyHalfWidth = 60;
constexpr float kGreyBelow = 0.15f;  // saturation under which a colour has no hue to mistake

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

struct Hue {
  float degrees = 0;
  float saturation = 0;
};

Hue HueOf(const std::string& hex) {
  const float r = std::stoi(hex.substr(1, 2), nullptr, 16) / 255.f;
  const float g = std::stoi(hex.substr(3, 2), nullptr, 16) / 255.f;
  const float b = std::stoi(hex.substr(5, 2), nullptr, 16) / 255.f;
  const float high = std::max({r, g, b}), low = std::min({r, g, b}), range = high - low;
  if (range <= 0) return {};
  float degrees = high == r ? 60 * std::fmod((g - b) / range, 6.f) : high == g ? 60 * ((b - r) / range + 2)
                                                                                : 60 * ((r - g) / range + 4);
  if (degrees < 0) degrees += 360;
  const float lightness = (high + low) / 2;
  return {degrees, range / (1 - std::abs(2 * lightness - 1))};
}

Hue MaterialHue(const std::string& material) {
  return HueOf(ReadJson(kAssets / "materials" / (material + ".json")).at("color").get<std::string>());
}

bool IsSolidCollider(const nlohmann::json& component) {
  const std::string type = component.value("type", "");
  return type.ends_with("Collider") && !component.value("isTrigger", false);
}

// The materials of every renderer.
void CollectRenderedMaterials(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.is_object() && node.contains("sharedMaterials")) {
    for (const auto& material : node["sharedMaterials"]) {
      if (material.is_string()) out.insert(material.get<std::string>());
    }
  }
  if (node.is_object() || node.is_array()) {
    for (const auto& item : node) CollectRenderedMaterials(item, out);
  }
}

// The materials of every object a character can stand on: a renderer beside a solid collider.
void CollectWalkableMaterials(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.is_array()) {
    for (const auto& item : node) CollectWalkableMaterials(item, out);
  }
  if (!node.is_object()) return;
  if (node.contains("components") && node["components"].is_array()) {
    const auto& components = node["components"];
    if (std::any_of(components.begin(), components.end(), IsSolidCollider)) {
      for (const auto& component : components) {
        for (const auto& material : component.value("sharedMaterials", nlohmann::json::array())) {
          if (material.is_string()) out.insert(material.get<std::string>());
        }
      }
    }
  }
  for (const auto& [key, value] : node.items()) {
    if (key != "components") CollectWalkableMaterials(value, out);
  }
}

TEST(CourseColours, NoGroundOfABuiltRoundSharesTheWatersHue) {
  const Hue water = MaterialHue(kWater);
  int scenes = 0;
  for (const RoundRules& round : RoundTable()) {
    const fs::path file = kAssets / "scenes" / (std::string(round.scene) + ".json");
    if (!fs::exists(file)) continue;  // a reserved round, still to come
    ++scenes;
    std::set<std::string> materials;
    CollectWalkableMaterials(ReadJson(file), materials);
    for (const std::string& material : materials) {
      const Hue hue = MaterialHue(material);
      const float apart = std::abs(std::remainder(hue.degrees - water.degrees, 360.f));
      EXPECT_TRUE(hue.saturation < kGreyBelow || apart > kFamilyHalfWidth)
          << round.scene << ": " << material << " (hue " << hue.degrees << ") is in the water's family (hue "
          << water.degrees << ")";
    }
  }
  EXPECT_GE(scenes, 6);
}

// The round summary seats the characters on tiles over a ground: from its high camera a blue
// ground reads as the sea they fell into.
TEST(CourseColours, TheSummaryGroundAndSeatsAreNotWaterBlue) {
  const Hue water = MaterialHue(kWater);
  std::set<std::string> materials;
  for (const char* file : {"scenes/KnockOut.json", "prefabs/screens/Seat.json"}) {
    CollectRenderedMaterials(ReadJson(kAssets / file), materials);
  }
  ASSERT_FALSE(materials.empty());
  for (const std::string& material : materials) {
    const Hue hue = MaterialHue(material);
    const float apart = std::abs(std::remainder(hue.degrees - water.degrees, 360.f));
    EXPECT_TRUE(hue.saturation < kGreyBelow || apart > kFamilyHalfWidth)
        << material << " (hue " << hue.degrees << ") is in the water's family";
  }
}

// The check must be able to fail: the old sky-blue checkpoint pads sat right in the family.
TEST(CourseColours, SkyBlueIsWaterFamily) {
  const float apart = std::abs(std::remainder(HueOf("#78BFEF").degrees - MaterialHue(kWater).degrees, 360.f));
  EXPECT_LT(apart, kFamilyHalfWidth);
}

}  // namespace
}  // namespace quorvix
