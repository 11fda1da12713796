/*
 * Checks the language tables and the country list, then the lookup that turns a language name into
 * a lower-case country code. Names and codes sit in parallel lists, so the first test pins entries
 * by index: a shift in one list would pair names with wrong codes. The second test runs names
 * through GetCountryCode, where the first matching name gives a language code, that code is looked
 * up among the country pairs, and a code without a pair ends as us.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "core/CountryFlags.h"

namespace quorvix {
namespace {

TEST(CountryFlagsTest, TablesHoldTheListsInOrder) {
  EXPECT_EQ(CountryFlags::LIST_LANG.front(), "Abkhaz");
  EXPECT_EQ(CountryFlags::LANG_LANG_CODE.front(), "ab");
  EXPECT_EQ(CountryFlags::LIST_LANG[19], "Bihari");
  EXPECT_EQ(CountryFlags::LANG_LANG_CODE[19], "bh");
  EXPECT_EQ(CountryFlags::LIST_LANG[25], "Catalan; Valencian");
  EXPECT_EQ(CountryFlags::LANG_LANG_CODE[25], "ca");
  EXPECT_EQ(CountryFlags::LIST_LANG[28], "Chichewa;");
  EXPECT_EQ(CountryFlags::LIST_LANG.back(), "Zhuang, Chuang");
  EXPECT_EQ(CountryFlags::LANG_LANG_CODE.back(), "za");
  // The list is flat: an even index holds a language code in capitals and the next index its
  // country, so AF leads to ZA, and ZH at 102 leads to CN at 103.
  EXPECT_EQ(CountryFlags::COUNTRY[0], "AF");
  EXPECT_EQ(CountryFlags::COUNTRY[1], "ZA");
  EXPECT_EQ(CountryFlags::COUNTRY[102], "ZH");
  EXPECT_EQ(CountryFlags::COUNTRY[103], "CN");

  std::set<std::string_view> codes(CountryFlags::LANG_LANG_CODE.begin(), CountryFlags::LANG_LANG_CODE.end());
  EXPECT_EQ(codes.size(), 182u) << "every language has its own code";
  for (std::string_view code : CountryFlags::COUNTRY) {
    EXPECT_EQ(code.size(), 2u);
    // isupper is undefined for negative char values, hence the casts.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(code[0])) && std::isupper(static_cast<unsigned char>(code[1])))
        << code;
  }
}

TEST(CountryFlagsTest, LanguageNamesGiveCountryCodes) {
  struct Case {
    const char* language;
    const char* want;
    const char* why;
  };
  const Case cases[] = {
      {"French", "fr", "paired with FR"},
      {"Catalan", "es", "contained in \"Catalan; Valencian\", paired with ES"},
      {"Vietnamese", "vn", "vi is paired with VN"},
      {"Polish", "us", "pl has no pair"},
      {"Norwegian", "us", "the first match is coded nb, which has no pair"},
      {"Klingon", "us", "no entry: English, paired with US"},
      {"English", "us", "paired with US"},
      {"FRENCH", "fr", "letter case does not matter"},
      {"Chinese", "cn", "paired with CN"},
      {"Japanese", "jp", "paired with JP"},
      {"Malay", "my", "Malay comes before Malayalam"},
      {"Malayalam", "in", "paired with IN"},
  };
  for (const Case& c : cases) EXPECT_EQ(CountryFlags::GetCountryCode(c.language), c.want) << c.language << ": " << c.why;
}

}  // namespace
}  // namespace quorvix
