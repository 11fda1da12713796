/*
 * Checks the bot-name dictionary from two sides: the shipped JSON file against the rules the game
 * needs, and short inline texts against the parser. A dictionary maps a country key to its names,
 * keeps the order of the source and compares keys exactly. The shipped keys must also fit what
 * CountryFlags returns, or no language would select them as the player's own country.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/CountryFlags.h"
#include "core/NameDictionary.h"
#include "platform/log/Log.h"

namespace quorvix {
namespace {

const std::filesystem::path kShipped = std::filesystem::path(QV_SOURCE_DIR) / "assets" / "catalog" / "names.json";

// Log messages are dropped while a test runs, and the destructor hands back an empty sink so that
// the muting does not outlast the test.
class NameDictionaryTest : public ::testing::Test {
 protected:
  NameDictionaryTest() { qv::log::SetSink([](qv::LogLevel, std::string_view) {}); }
  ~NameDictionaryTest() override { qv::log::SetSink({}); }
};

TEST_F(NameDictionaryTest, ShippedDictionaryHasThirtyDistinctNamesPerCountry) {
  const auto dictionary = NameDictionary::LoadFile(kShipped);
  ASSERT_TRUE(dictionary.has_value());
  EXPECT_TRUE(dictionary->Contains("US")) << "the fallback country";
  EXPECT_GE(dictionary->Entries().size(), 20u);
  for (const auto& [country, names] : dictionary->Entries()) {
    // A set drops duplicates, so equal sizes prove that no name repeats within a country.
    const std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size()) << country;
    EXPECT_GE(distinct.size(), 30u) << country;
    EXPECT_EQ(distinct.count(""), 0u) << country;
  }
}

// Keys are compared exactly with the lower-case code of the device's language, so every country
// but the fallback "US" must be one that a language can lead to.
TEST_F(NameDictionaryTest, ShippedCountriesAreReachableFromALanguage) {
  const auto dictionary = NameDictionary::LoadFile(kShipped);
  ASSERT_TRUE(dictionary.has_value());
  std::set<std::string> reachable;
  // The lookup gives lower-case codes, so it can yield us but not US; this is why US is passed
  // over in the loop below.
  for (std::string_view language : CountryFlags::LIST_LANG) reachable.insert(CountryFlags::GetCountryCode(language));
  for (const std::string& country : dictionary->Keys()) {
    if (country == "US") continue;
    EXPECT_TRUE(reachable.contains(country)) << country;
  }
  EXPECT_TRUE(dictionary->Contains(CountryFlags::GetCountryCode("French")));
  EXPECT_TRUE(dictionary->Contains(CountryFlags::GetCountryCode("Vietnamese")));
}

TEST_F(NameDictionaryTest, KeepsTheOrderOfTheSource) {
  const auto dictionary = NameDictionary::Parse(R"({"zz":["Zed"],"US":["Al","Bo"],"aa":[]})");
  ASSERT_TRUE(dictionary.has_value());
  // IndexOf returns a position in this order, so US, second after zz, has index 1. The key aa
  // stays although it has no names.
  EXPECT_EQ(dictionary->Keys(), (std::vector<std::string>{"zz", "US", "aa"}));
  EXPECT_EQ(dictionary->IndexOf("US"), 1);
  EXPECT_EQ(dictionary->IndexOf("us"), -1) << "letter case counts";
  EXPECT_EQ(dictionary->Names("US"), (std::vector<std::string>{"Al", "Bo"}));
  EXPECT_TRUE(dictionary->Names("absent").empty());
}

TEST_F(NameDictionaryTest, DamagedSourcesAreHandled) {
  EXPECT_FALSE(NameDictionary::Parse("not json").has_value());
  EXPECT_FALSE(NameDictionary::Parse(R"(["US"])").has_value());
  EXPECT_FALSE(NameDictionary::LoadFile("/nonexistent/names.json").has_value());

  // Damage inside an object costs only the bad part: the number 3 is dropped while Al and Bo stay.
  // A text that is not a JSON object gives no dictionary at all.
  const auto dictionary = NameDictionary::Parse(R"({"US":["Al",3,"Bo"],"fr":"Luc"})");
  ASSERT_TRUE(dictionary.has_value());
  EXPECT_EQ(dictionary->Names("US"), (std::vector<std::string>{"Al", "Bo"}));
  EXPECT_FALSE(dictionary->Contains("fr")) << "names that are not an array are skipped";
}

}  // namespace
}  // namespace quorvix
