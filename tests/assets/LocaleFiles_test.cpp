// Every language in assets/locale holds exactly English's keys, with the same named parameters,
// and no text left in English; every word the scenes and prefabs show comes from those tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Built from the source directory fixed at compile time, so the tests read the checked-out assets
// whatever folder they run in.
const std::filesystem::path kAssets = std::filesystem::path(QV_SOURCE_DIR) / "assets";
const std::filesystem::path kLocale = kAssets / "locale";

// A missing or malformed file makes parse throw, which fails the running test instead of passing
// off an empty table as a real one.
nlohmann::json Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// A set, so a translation may reorder or repeat parameters but not drop or add one: "{COUNT} of
// {TOTAL}" and "{TOTAL}: {COUNT}" compare equal. Only capitals and underscores between braces
// count as a name.
std::set<std::string> Parameters(const std::string& text) {
  std::set<std::string> names;
  const std::regex parameter("\\{[A-Z_]+\\}");
  // The iterator keeps a pointer to the regex, so the regex has to be a named local that outlives
  // the loop.
  for (auto match = std::sregex_iterator(text.begin(), text.end(), parameter); match != std::sregex_iterator(); ++match) {
    names.insert(match->str());
  }
  return names;
}

// Words the shipped languages write alike.
const std::set<std::string> kSameEverywhere = {"OK", "PAUSE", "RARE", "Dragon"};

TEST(LocaleFiles, EveryLanguageTranslatesEveryKey) {
  const nlohmann::json english = Read(kLocale / "en.json");
  int languages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kLocale)) {
    if (entry.path().filename() == "en.json") continue;
    ++languages;
    const nlohmann::json texts = Read(entry.path());
    const std::string file = entry.path().filename().string();
    for (const auto& [key, text] : english.items()) {
      // ASSERT, not EXPECT: the lookup below is on a const object, where a missing key is
      // undefined behaviour. The first missing key therefore ends the whole test.
      ASSERT_TRUE(texts.contains(key)) << file << " lacks \"" << key << "\"";
      const std::string translated = texts[key].get<std::string>();
      EXPECT_EQ(Parameters(translated), Parameters(text.get<std::string>())) << file << ": " << key;
      // The exemption goes by the English text, not the key, so each key reading "OK" in English
      // may stay "OK" in every language.
      if (!kSameEverywhere.contains(text.get<std::string>())) {
        EXPECT_NE(translated, text.get<std::string>()) << file << " leaves \"" << key << "\" in English";
      }
    }
    // The loop above finds missing keys, this one finds extra keys; together they make the key
    // sets equal.
    for (const auto& [key, text] : texts.items()) EXPECT_TRUE(english.contains(key)) << file << ": no such key " << key;
  }
  // Without this, a folder holding only en.json would pass with nothing compared.
  EXPECT_GE(languages, 1) << "a language besides English";
}

// Shown as they are in every language: the game's name, each language's own name in the language
// panel, the name button's mark.
const std::set<std::string> kNotTranslated = {"Quorvix", "English", "Fran\u00e7ais", "Aa"};

// Two ASCII letters in a row make a word: "Go" does, "x2" and "1/3" do not.
bool HoldsWords(const std::string& text) { return std::regex_search(text, std::regex("[A-Za-z]{2,}")); }

// The pointer leads into the given array, so it is valid only while that JSON document lives.
const nlohmann::json* ComponentOfType(const nlohmann::json& components, const std::string& type) {
  for (const auto& component : components) {
    if (component.value("type", "") == type) return &component;
  }
  return nullptr;
}

// Walks the objects of a scene or prefab file, with each prefab instance's overrides.
void CheckTexts(const nlohmann::json& node, const nlohmann::json& english, const std::string& where) {
  if (node.is_array()) {
    for (const auto& item : node) CheckTexts(item, english, where);
    return;
  }
  if (!node.is_object()) return;
  const std::string name = where + "/" + node.value("name", "");
  if (node.contains("components") && node["components"].is_array()) {
    const nlohmann::json* text = ComponentOfType(node["components"], "Text");
    const nlohmann::json* localized = ComponentOfType(node["components"], "LocalizedText");
    if (localized) {
      const std::string key = localized->value("key", "");
      EXPECT_TRUE(english.contains(key)) << name << ": no English text for \"" << key << "\"";
      // The key check is repeated because EXPECT_TRUE above does not stop the function.
      if (text && english.contains(key) && text->value("text", "") != english[key].get<std::string>()) {
        ADD_FAILURE() << name << " shows \"" << text->value("text", "") << "\" where English reads \""
                      << english[key].get<std::string>() << "\"";
      }
    } else if (text) {
      const std::string shown = text->value("text", "");
      EXPECT_TRUE(!HoldsWords(shown) || kNotTranslated.contains(shown)) << name << " shows \"" << shown << "\" in English only";
    }
  }
  if (node.contains("overrides")) {
    // Overrides map a path to components keyed by type, not to an array with "type" fields, so
    // they need their own reading.
    for (const auto& [path, components] : node["overrides"].items()) {
      if (components.contains("Text") && components["Text"].contains("text")) {
        // kNotTranslated is not consulted here, so even an exempt name fails as an override.
        EXPECT_FALSE(HoldsWords(components["Text"]["text"].get<std::string>()))
            << name << " overrides " << path << " with words: override its LocalizedText's key instead";
      }
      if (components.contains("LocalizedText")) {
        const std::string key = components["LocalizedText"].value("key", "");
        EXPECT_TRUE(english.contains(key)) << name << " overrides " << path << " with \"" << key << "\", which has no English text";
      }
    }
  }
  for (const auto& [field, value] : node.items()) {
    // Everything else is walked, so children are reached under whichever field holds them.
    if (field != "overrides") CheckTexts(value, english, name);
  }
}

TEST(LocaleFiles, ScenesAndPrefabsShowWordsThroughTheTables) {
  const nlohmann::json english = Read(kLocale / "en.json");
  for (const char* folder : {"scenes", "prefabs"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets / folder)) {
      if (entry.path().extension() != ".json") continue;
      CheckTexts(Read(entry.path()), english, std::filesystem::relative(entry.path(), kAssets).string());
    }
  }
}

}  // namespace
