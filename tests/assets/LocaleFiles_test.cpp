// Every language in assets/locale holds exactly English's keys, with the same named parameters,
// and no text left in English.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

const std::filesystem::path kLocale = std::filesystem::path(QV_SOURCE_DIR) / "assets" / "locale";

nlohmann::json Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

std::set<std::string> Parameters(const std::string& text) {
  std::set<std::string> names;
  const std::regex parameter("\\{[A-Z_]+\\}");
  for (auto match = std::sregex_iterator(text.begin(), text.end(), parameter); match != std::sregex_iterator(); ++match) {
    names.insert(match->str());
  }
  return names;
}

// Words the shipped languages write alike.
const std::set<std::string> kSameEverywhere = {"OK", "RARE"};

TEST(LocaleFiles, EveryLanguageTranslatesEveryKey) {
  const nlohmann::json english = Read(kLocale / "en.json");
  int languages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kLocale)) {
    if (entry.path().filename() == "en.json") continue;
    ++languages;
    const nlohmann::json texts = Read(entry.path());
    const std::string file = entry.path().filename().string();
    for (const auto& [key, text] : english.items()) {
      ASSERT_TRUE(texts.contains(key)) << file << " lacks \"" << key << "\"";
      const std::string translated = texts[key].get<std::string>();
      EXPECT_EQ(Parameters(translated), Parameters(text.get<std::string>())) << file << ": " << key;
      if (!kSameEverywhere.contains(text.get<std::string>())) {
        EXPECT_NE(translated, text.get<std::string>()) << file << " leaves \"" << key << "\" in English";
      }
    }
    for (const auto& [key, text] : texts.items()) EXPECT_TRUE(english.contains(key)) << file << ": no such key " << key;
  }
  EXPECT_GE(languages, 1) << "a language besides English";
}

}  // namespace
