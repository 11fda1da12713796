/*
 * Tests the mapping between locale names, English language names and language codes, and the
 * choice of a language from environment variables. The cases are tables of input and expected
 * result. Unrecognised input gives "Unknown" as a language name and an empty string as a code.
 */
#include "platform/services/device/Languages.h"

#include <gtest/gtest.h>

#include <map>

namespace qv {
namespace {

// Region, encoding and modifier are ignored, and so is letter case. Both forms of Norwegian share
// one name, and the old code iw still means Hebrew. Three-letter codes must not be cut to two, or
// fil would be taken for Finnish.
TEST(LanguagesTest, LocaleNamesGiveEnglishLanguageNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"fr_FR.UTF-8", "French"},   {"de_DE@euro", "German"},  {"pt_BR", "Portuguese"}, {"vi_VN.UTF-8", "Vietnamese"},
      {"ja_JP.eucJP", "Japanese"}, {"zh_TW.UTF-8", "Chinese"}, {"es", "Spanish"},       {"ca_ES.UTF-8", "Catalan"},
      {"nb_NO.UTF-8", "Norwegian"}, {"nn_NO", "Norwegian"},   {"sl_SI", "Slovene"},     {"iw_IL", "Hebrew"},
      {"EN_us", "English"},        {"C", "English"},          {"POSIX", "English"},     {"C.UTF-8", "English"},
      {"xx_XX", "Unknown"},        {"fil_PH", "Unknown"},     {"", "Unknown"},          {"tlh", "Unknown"},
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageForLocale(locale), language) << locale;
}

// LC_ALL comes before LC_MESSAGES, and that before LANG. With none of them set the answer is
// English, whereas an empty locale name is Unknown.
TEST(LanguagesTest, EnvironmentFollowsThePosixOrderAndSkipsEmptyValues) {
  struct Case {
    std::map<std::string, std::string> variables;
    const char* expected;
  };
  const Case cases[] = {
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "es_ES"}}, "German"},
      {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "es_ES"}}, "French"},
      {{{"LC_ALL", ""}, {"LANG", "es_ES"}}, "Spanish"},
      {{}, "English"},
  };
  for (const Case& c : cases) {
    // Tells an unset variable (no value) from one set to an empty string, as both have to be
    // passed over.
    const EnvironmentLookup lookup = [&](const std::string& name) -> std::optional<std::string> {
      const auto found = c.variables.find(name);
      if (found == c.variables.end()) return std::nullopt;
      return found->second;
    };
    EXPECT_EQ(LanguageFromEnvironment(lookup), c.expected);
  }
}

TEST(LanguagesTest, SettingAcceptsNamesCodesAndLocales) {
  const std::pair<const char*, const char*> cases[] = {
      {"Vietnamese", "Vietnamese"}, {"french", "French"}, {"de", "German"},
      {"it_IT.UTF-8", "Italian"},   {"Klingon", "Unknown"},
  };
  for (const auto& [setting, language] : cases) EXPECT_EQ(LanguageForSetting(setting), language) << setting;
}

// Names must match exactly here, so "french" gives no code although it is accepted as a setting.
// Hebrew gives he, not the older iw that is still understood as input.
TEST(LanguagesTest, NamesGiveTheirCurrentCode) {
  const std::pair<const char*, const char*> cases[] = {
      {"French", "fr"}, {"Hebrew", "he"}, {"Indonesian", "id"}, {"Yiddish", "yi"}, {"Unknown", ""}, {"french", ""},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(CodeForLanguage(name), code) << name;
}

}  // namespace
}  // namespace qv
