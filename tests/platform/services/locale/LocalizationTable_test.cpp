/*
 * Exercises the text table against two folders of JSON files: small fixtures made to provoke
 * fallbacks and damage, and the English file shipped with the program. The fixture tests follow a
 * lookup from the requested language to English and then to the key itself, and then the filling
 * of {NAME} parameters. The last two tests guard the shipped data instead of the code, so they can
 * fail after an edit to the assets alone.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/services/locale/LocalizationTable.h"

namespace qv {
namespace {

// Both roots come from macros set by the build, so the tests do not depend on the working
// directory.
const std::filesystem::path kFixtures = std::filesystem::path(QV_TEST_DIR) / "fixtures" / "locale";
const std::filesystem::path kShipped = std::filesystem::path(QV_SOURCE_DIR) / "assets" / "locale";

class LocalizationTableTest : public ::testing::Test {
 protected:
  // Some tests load missing or damaged files on purpose; a sink that drops each line keeps
  // whatever is logged out of the test output. The destructor sets an empty sink again for later
  // tests.
  LocalizationTableTest() { log::SetSink([](LogLevel, std::string_view) {}); }
  ~LocalizationTableTest() override { log::SetSink({}); }
};

TEST_F(LocalizationTableTest, MissingKeysShowTheTextAfterTheLastSlash) {
  const LocalizationTable table = LocalizationTable::Load(kFixtures, "en");
  struct Case {
    const char* key;
    const char* want;
  };
  // The fallback cuts at the last slash, so A/B/Last part gives Last part. A key without a slash
  // comes back whole, and one that ends in a slash gives an empty text.
  for (Case c : {Case{"Script/Not in the table!", "Not in the table!"}, Case{"A/B/Last part", "Last part"},
                 Case{"No slash at all", "No slash at all"}, Case{"Ends/", ""}}) {
    EXPECT_FALSE(table.Contains(c.key));
    EXPECT_EQ(table.Get(c.key), c.want) << c.key;
  }
  EXPECT_EQ(LocalizationTable().Get("Script/Cancel!"), "Cancel!") << "an empty table falls back as well";
}

TEST_F(LocalizationTableTest, LanguageTextsFallBackToEnglishKeyByKey) {
  const LocalizationTable table = LocalizationTable::Load(kFixtures, "fr");
  EXPECT_EQ(table.Language(), "fr");
  EXPECT_EQ(table.Get("Script/Cancel!"), "Annulé !");
  // The French table lacks this key, yet its language stays fr: the fallback works for single
  // keys, not for the whole table.
  EXPECT_EQ(table.Get("OnlyEnglish"), "English only");
  // The non-string value is treated as a missing key, so the key comes back as its own text.
  EXPECT_EQ(table.Get("NotAText"), "NotAText") << "a value that is not a string is no text";
}

TEST_F(LocalizationTableTest, UnusableLanguagesLeaveEnglishServing) {
  struct Case {
    const char* language;
    const char* why;
  };
  // Names with path parts are refused as language codes, which keeps the load inside the given
  // folder. In each case Language() reports en, the language really served, and not the one asked
  // for.
  for (Case c : {Case{"xx", "no file"}, Case{"de", "damaged JSON"}, Case{"../outside", "a path, not a code"},
                 Case{"fr/../../outside", "a path, not a code"}, Case{"", "empty"}, Case{"english", "a name"}}) {
    const LocalizationTable table = LocalizationTable::Load(kFixtures, c.language);
    EXPECT_EQ(table.Language(), "en") << c.why;
    EXPECT_EQ(table.Get("Script/Cancel!"), "Cancelled!") << c.why;
  }
}

TEST_F(LocalizationTableTest, NamedParametersAreFilledOnce) {
  const LocalizationTable table = LocalizationTable::Load(kFixtures, "en");
  EXPECT_EQ(table.Get("Greeting", {{"NAME", "Rex"}, {"COUNT", "30"}}), "Hello Rex, you have 30 gold");
  // Filling is a single pass over the original text: {NAME} becomes the characters {COUNT}, and
  // these stay although COUNT has the value 30.
  EXPECT_EQ(table.Get("Greeting", {{"NAME", "{COUNT}"}, {"COUNT", "30"}}), "Hello {COUNT}, you have 30 gold")
      << "a value is not searched for placeholders";
  // A placeholder with no matching parameter stays visible in the result instead of turning into
  // an empty gap.
  EXPECT_EQ(table.Get("Greeting", {{"NAME", "Rex"}}), "Hello Rex, you have {COUNT} gold");
  EXPECT_EQ(LocalizationTable::Load(kFixtures, "fr").Get("Greeting", {{"NAME", "Léa"}, {"COUNT", "5"}}),
            "Bonjour Léa, tu as 5 pièces d'or");
}

TEST_F(LocalizationTableTest, StrayBracesStayAsWritten) {
  const LocalizationTable empty;
  struct Case {
    const char* text;
    const char* want;
  };
  // The table is empty and the keys have no slash, so each key doubles as the text to fill. In "{
  // {A}" the first brace never closes around a known name and stays, while {A} becomes x. In
  // "{{A}}" just the inner pair is used up, which leaves {x}.
  for (Case c : {Case{"{ {A}", "{ x"}, Case{"{A", "{A"}, Case{"A}", "A}"}, Case{"{}", "{}"}, Case{"{A}{A}", "xx"},
                 Case{"{{A}}", "{x}"}}) {
    EXPECT_EQ(empty.Get(c.text, {{"A", "x"}}), c.want) << c.text;
  }
}

TEST_F(LocalizationTableTest, CurrentTableIsReplacedWhole) {
  LocalizationTable::SetCurrent(LocalizationTable::Load(kFixtures, "fr"));
  EXPECT_EQ(LocalizationTable::Current().Get("Script/Cancel!"), "Annulé !");
  // The current table is shared by the whole process, so putting an empty one back also keeps
  // French texts from reaching later tests.
  LocalizationTable::SetCurrent(LocalizationTable());
  EXPECT_EQ(LocalizationTable::Current().Get("Script/Cancel!"), "Cancel!");
}

TEST_F(LocalizationTableTest, ShippedEnglishHoldsEveryQuotedKey) {
  const LocalizationTable table = LocalizationTable::Load(kShipped, "en");
  std::vector<std::string> keys = {
      "Script/Ad not available!!!", "Script/No connections are available", "Script/Cancel!",
      "Script/DRAGON Unlock", "Script/Not enough gold!", "Script/Watch 1 more ads to unlock!",
      "Notification/Quorvix is waiting for you!", "Notification/Let's fight with opponents",
      "Notification/Race Now", "Notification/Hurry up!!!", "Notification/Come back to Quorvix",
      "Notification/Come back to Glimmerun", "Notification/IMMEDIATELY", "Notification/COME ON",
      "Notification/Let's have fun", "Notification/Quorvix is calling!",
      "Notification/The opponent is waiting for you", "Notification/Join the race now",
      "Notification/Your daily reward is ready", "Notification/Hurry up. Claim your prize!!!",
      "Tap Anywhere to claim", "Claimed and Comback again", "Claimed_All_Daily_Reward", "COIN", "RARE ITEM",
      "EPIC ITEM", "LEGENDARY ITEM", "DailyReward/Reward", "SeasonRanking/New Season"};
  // Each month needs two keys: March gives "SeasonRanking/March Season Ranking" and
  // "SeasonRanking/MARCH".
  for (const char* month : {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                            "October", "November", "December"}) {
    keys.push_back(std::string("SeasonRanking/") + month + " Season Ranking");
    std::string upper = month;
    // std::toupper is defined only for EOF and values that fit an unsigned char, hence the inner
    // cast before the call.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    keys.push_back("SeasonRanking/" + upper);
  }
  for (const std::string& key : keys) {
    // Contains is the check that matters for a missing key, because Get would still return the
    // part after the slash and look fine.
    EXPECT_TRUE(table.Contains(key)) << key;
    EXPECT_FALSE(table.Get(key).empty()) << key;
  }
}

TEST_F(LocalizationTableTest, ShippedTextsCarryTheirMarkersAndParameters) {
  const LocalizationTable table = LocalizationTable::Load(kShipped, "en");
  for (const char* key : {"Script/No connections are available", "Script/DRAGON Unlock",
                          "Script/Watch 1 more ads to unlock!"}) {
    // The marker has to survive edits and translation work in the text itself; Get must return it
    // unchanged.
    EXPECT_NE(table.Get(key).find("2222"), std::string::npos) << key;
  }
  EXPECT_EQ(table.Get("DailyReward/Reward", {{"AMOUNT_REWARD", "100"}, {"TYPE_REWARD", "GOLD"}}),
            "You got 100 GOLD!");
  // The month goes in as the upper-case text, the same form as the SeasonRanking/MARCH key checked
  // above.
  EXPECT_EQ(table.Get("SeasonRanking/New Season", {{"MONTH", "MARCH"}}), "The MARCH season has begun!");
}

}  // namespace
}  // namespace qv
