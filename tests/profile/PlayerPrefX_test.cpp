/*
 * Checks the bool and 64-bit values that PlayerPrefX lays over the plain store, bools as integers
 * and longs as decimal text. Tests reach the same key through both PlayerPrefX and the store
 * itself, so the stored form is fixed as well as the round trip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "LogCapture.h"
#include "MemoryStoreFixture.h"
#include "profile/PlayerPrefX.h"

namespace quorvix {
namespace {

class PlayerPrefXTest : public ::testing::Test {
 protected:
  qv::MemoryPrefsStore& store = testing::InstallMemoryStore();
};

TEST_F(PlayerPrefXTest, BoolIsStoredAsOneOrZero) {
  PlayerPrefX::SetBool("flag", true);
  // The default of -7 is neither 0 nor 1, so a value that was never written would show.
  EXPECT_EQ(store.GetInt("flag", -7), 1);
  EXPECT_TRUE(PlayerPrefX::GetBool("flag", false));
  PlayerPrefX::SetBool("flag", false);
  EXPECT_EQ(store.GetInt("flag", -7), 0);
  EXPECT_FALSE(PlayerPrefX::GetBool("flag", true));
}

TEST_F(PlayerPrefXTest, BoolIsTrueOnlyForAStoredOne) {
  struct Case {
    int32_t stored;
    bool expected;
  };
  // The default passed is true, yet 2 and -1 give false: a stored number neither counts as true
  // for being non-zero nor falls back to the default.
  for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    store.SetInt("flag", c.stored);
    EXPECT_EQ(PlayerPrefX::GetBool("flag", true), c.expected) << "stored " << c.stored;
  }
}

TEST_F(PlayerPrefXTest, AbsentBoolGivesTheDefault) {
  EXPECT_TRUE(PlayerPrefX::GetBool("absent", true));
  EXPECT_FALSE(PlayerPrefX::GetBool("absent", false));
  // Reading must not write the default into the store.
  EXPECT_FALSE(store.HasKey("absent"));
}

TEST_F(PlayerPrefXTest, LongRoundTripsThroughDecimalText) {
  for (int64_t value : {int64_t{0}, int64_t{-1}, int64_t{202205}, int64_t{1700000000123},
                        std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
    PlayerPrefX::SetLong("long", value);
    EXPECT_EQ(store.GetString("long", ""), std::to_string(value));
    EXPECT_EQ(PlayerPrefX::GetLong("long", 5), value);
  }
}

TEST_F(PlayerPrefXTest, AbsentLongGivesTheDefault) { EXPECT_EQ(PlayerPrefX::GetLong("absent", 202205), 202205); }

TEST_F(PlayerPrefXTest, DamagedLongTextGivesTheDefaultWithAWarning) {
  // The whole text must be one number in range: "12x" does not give 12, the space in " 5" is not
  // skipped, and the twenty digits exceed the int64 maximum of about 9.22e18.
  for (const char* text : {"abc", "12x", "", " 5", "1.5", "99999999999999999999"}) {
    testing::LogCapture log;
    store.SetString("long", text);
    EXPECT_EQ(PlayerPrefX::GetLong("long", 42), 42) << '"' << text << '"';
    EXPECT_TRUE(log.Contains("\"long\"")) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace quorvix
