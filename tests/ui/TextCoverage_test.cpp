// Every character a player can be shown must be in the interface font's atlas: the bots' names,
// the locale texts and the texts written into the scenes and prefabs. A missing one is drawn as
// "?" ("Qu?nh" for a Vietnamese name).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/FontAtlas.h"
#include "platform/render/Utf8.h"

namespace quorvix {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(QV_SOURCE_DIR) / "assets";

nlohmann::json Read(const std::filesystem::path& file) {
  std::ifstream stream(file);
  return nlohmann::json::parse(stream);
}

// Every string of the document; with onlyTexts, only the values of "text" fields.
void CollectStrings(const nlohmann::json& node, bool onlyTexts, std::set<std::string>& out) {
  if (node.is_string() && !onlyTexts) out.insert(node.get<std::string>());
  if (node.is_array()) {
    for (const auto& item : node) CollectStrings(item, onlyTexts, out);
  }
  if (!node.is_object()) return;
  for (const auto& [key, value] : node.items()) {
    if (onlyTexts && key == "text" && value.is_string()) out.insert(value.get<std::string>());
    CollectStrings(value, onlyTexts, out);
  }
}

std::set<std::string> ShownTexts() {
  std::set<std::string> texts;
  CollectStrings(Read(kAssets / "catalog" / "names.json"), false, texts);
  for (const auto& entry : std::filesystem::directory_iterator(kAssets / "locale")) {
    CollectStrings(Read(entry.path()), false, texts);
  }
  for (const char* folder : {"scenes", "prefabs"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets / folder)) {
      if (entry.path().extension() == ".json") CollectStrings(Read(entry.path()), true, texts);
    }
  }
  return texts;
}

TEST(TextCoverage, EveryNameAndTextIsInTheFontAtlas) {
  const auto atlas = qv::FontAtlas::Load();
  ASSERT_NE(atlas, nullptr);
  const std::set<std::string> texts = ShownTexts();
  ASSERT_GT(texts.size(), 300u) << "the names catalogue and the locale texts are read";
  for (const std::string& text : texts) {
    for (size_t pos = 0; pos < text.size();) {
      const char32_t c = qv::utf8::Next(text, pos);
      if (c < 32) continue;  // line breaks and tabs are layout, not glyphs
      EXPECT_TRUE(atlas->Contains(c)) << "U+" << std::hex << static_cast<uint32_t>(c) << " in \"" << text << "\"";
    }
  }
}

}  // namespace
}  // namespace quorvix
