// Every text a scene or prefab shows by key fits the width of its label in every shipped language,
// so that a translation longer than the English never spills out of its button or panel. Widths
// come from the files' anchors and sizes over a 1920-wide canvas (the narrowest the 1080-high
// reference gets); texts with markup are left to the screenshots, and each {NAME} counts as two
// digits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/FontAtlas.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(QV_SOURCE_DIR) / "assets";
constexpr float kCanvasWidth = 1920;

nlohmann::json Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

const nlohmann::json* ComponentOfType(const nlohmann::json& object, const std::string& type) {
  if (!object.contains("components")) return nullptr;
  for (const auto& component : object["components"]) {
    if (component.value("type", "") == type) return &component;
  }
  return nullptr;
}

struct Label {
  std::string where;
  std::string key;
  float width = 0;
  float fontSize = 0;
};

// The labels of one file, by their path below its root ("Round HUD/MapDescription/Title").
using Labels = std::map<std::string, Label>;

void CollectLabels(const nlohmann::json& object, float parentWidth, const std::string& path,
                   const std::string& file, Labels& out) {
  float width = parentWidth;
  if (const nlohmann::json* rect = ComponentOfType(object, "RectTransform")) {
    const float anchorMin = rect->value("anchorMin", nlohmann::json::array({0.5, 0.5}))[0].get<float>();
    const float anchorMax = rect->value("anchorMax", nlohmann::json::array({0.5, 0.5}))[0].get<float>();
    const float sizeDelta = rect->value("sizeDelta", nlohmann::json::array({100, 100}))[0].get<float>();
    width = (anchorMax - anchorMin) * parentWidth + sizeDelta;
  }
  const nlohmann::json* text = ComponentOfType(object, "Text");
  const nlohmann::json* localized = ComponentOfType(object, "LocalizedText");
  if (text) {
    out[path] = {file + ": " + object.value("name", ""), localized ? localized->value("key", "") : "", width,
                 text->value("fontSize", 32.f)};
  }
  if (!object.contains("children")) return;
  for (const auto& child : object["children"]) {
    const std::string name = child.value("name", "");
    CollectLabels(child, width, path.empty() ? name : path + "/" + name, file, out);
  }
}

class TextFit : public ::testing::Test {
 protected:
  void SetUp() override {
    atlas = qv::FontAtlas::Load();
    ASSERT_NE(atlas, nullptr);
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "locale")) {
      languages[entry.path().stem().string()] = Read(entry.path());
    }
  }

  void ExpectFits(const Label& label) {
    if (label.key.empty() || label.width <= 0) return;  // a row template, sized by its list view
    for (const auto& [language, texts] : languages) {
      if (!texts.contains(label.key)) continue;
      const std::string text = std::regex_replace(texts[label.key].get<std::string>(), std::regex("\\{[A-Z_]+\\}"), "00");
      if (text.find('<') != std::string::npos) continue;
      const float width = atlas->Measure(text, label.fontSize).x;
      EXPECT_LE(width, label.width) << label.where << " in " << language << ": \"" << text << "\" is " << width
                                    << " wide, its label " << label.width;
    }
  }

  std::unique_ptr<qv::FontAtlas> atlas;
  std::map<std::string, nlohmann::json> languages;
};

TEST_F(TextFit, EveryKeyedTextFitsItsLabelInEveryLanguage) {
  std::map<std::string, Labels> prefabs;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets / "prefabs")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = std::filesystem::relative(entry.path(), kAssets / "prefabs").replace_extension().string();
    CollectLabels(Read(entry.path()), kCanvasWidth, "", "prefabs/" + name, prefabs[name]);
  }
  for (const auto& [name, labels] : prefabs) {
    for (const auto& [path, label] : labels) ExpectFits(label);
  }
  int overrides = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kAssets / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    const nlohmann::json scene = Read(entry.path());
    if (!scene.contains("objects")) continue;
    const std::string file = "scenes/" + entry.path().filename().string();
    for (const auto& object : scene["objects"]) {
      Labels labels;
      CollectLabels(object, kCanvasWidth, object.value("name", ""), file, labels);
      for (const auto& [path, label] : labels) ExpectFits(label);
      // A round scene names its own map title and goal on the shared round systems' labels.
      if (!object.contains("prefab") || !object.contains("overrides")) continue;
      const auto prefab = prefabs.find(object["prefab"].get<std::string>());
      if (prefab == prefabs.end()) continue;
      for (const auto& [path, components] : object["overrides"].items()) {
        const auto label = prefab->second.find(path);
        if (label == prefab->second.end() || !components.contains("LocalizedText")) continue;
        Label overridden = label->second;
        overridden.where = file + ": " + path;
        overridden.key = components["LocalizedText"].value("key", "");
        ExpectFits(overridden);
        ++overrides;
      }
    }
  }
  EXPECT_GT(overrides, 20) << "the round scenes' map titles and goals are measured";
}

}  // namespace
