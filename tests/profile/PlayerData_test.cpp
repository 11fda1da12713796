/*
 * Checks the player's level record: how experience and trophies change it, what JSON it is stored
 * as, and what comes back from missing, damaged or out-of-range text. Most tests build a starting
 * record with the fixture's helper, call one operation, then compare fields or the stored text.
 * The store is replaced before each test body runs, so nothing saved by one test reaches the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "LogCapture.h"
#include "MemoryStoreFixture.h"
#include "profile/GameData.h"
#include "profile/PlayerData.h"

namespace quorvix {
namespace {

class PlayerDataTest : public ::testing::Test {
 protected:
  // Sets the fields directly, without the limits the record's own methods apply. The level also
  // indexes the curve, so it must lie between 0 and 499.
  static PlayerData Record(int32_t level, int32_t exp, int32_t trophy = 0) {
    PlayerData data;
    data.Level = level;
    data.ReqExp = GameData::ReqExp[level];
    data.Exp = exp;
    data.Trophy = trophy;
    return data;
  }

  // Reads the raw text under the record's key, or an empty string when there is none. Comparing it
  // with ToJson() shows that an operation saved by itself, with no call to Save().
  std::string Stored() const { return store.GetString(PlayerData::PlayerSaveData, ""); }

  qv::MemoryPrefsStore& store = testing::InstallMemoryStore();
};

// The level is the index, so entry 0 exists only to keep the two aligned: level 1 needs 100 and
// level 499 needs 499 * 100 = 49900.
TEST_F(PlayerDataTest, LevelCurveNeedsOneHundredPerLevel) {
  EXPECT_EQ(GameData::ReqExp.size(), 500u);
  EXPECT_EQ(GameData::ReqExp[0], 0);
  EXPECT_EQ(GameData::ReqExp[1], 100);
  EXPECT_EQ(GameData::ReqExp[499], 49900);
}

TEST_F(PlayerDataTest, NewRecordIsWrittenWithMembersInOrder) {
  EXPECT_EQ(PlayerData{}.ToJson(),
            R"({"TotalGold":0,"Level":1,"ReqExp":100,"Exp":0,"SkinIndex":0,"OpenedIndex":0,"Trophy":0})");
}

TEST_F(PlayerDataTest, IncreaseExpGainsAtMostOneLevelAndDropsTheSurplus) {
  struct Case {
    int32_t level, exp, gain;
    int32_t wantLevel, wantExp, wantReqExp;
    bool wantLevelUp;
  };
  // In the first row 90 + 30 = 120 passes the 100 needed, so level 2 starts at 0 of 200. The row
  // with 5000 would pay for many levels but still gains one.
  const Case cases[] = {
      {1, 90, 30, 2, 0, 200, true},    // the surplus of 20 is dropped
      {1, 0, 50, 1, 50, 100, false},
      {1, 0, 100, 2, 0, 200, true},    // exactly enough
      {1, 90, 5000, 2, 0, 200, true},  // one level per call
      {3, 299, 1, 4, 0, 400, true},
  };
  for (const Case& c : cases) {
    PlayerData data = Record(c.level, c.exp);
    EXPECT_EQ(data.IncreaseEXP(c.gain), c.wantLevelUp) << c.level << "/" << c.exp << " +" << c.gain;
    EXPECT_EQ(data.Level, c.wantLevel);
    EXPECT_EQ(data.Exp, c.wantExp);
    EXPECT_EQ(data.ReqExp, c.wantReqExp);
    EXPECT_EQ(Stored(), data.ToJson()) << "stored at once";
  }
}

// 49000 + 5000 = 54000 is held at the 49900 the last level needs, and no level-up is reported. The
// second gain starts from a full bar, where 49900 plus the largest int32_t no longer fits in 32
// bits, so a wrapped sum would show here.
TEST_F(PlayerDataTest, LastLevelFillsUpWithoutPassingTheTable) {
  PlayerData data = Record(GameData::MaxLevel, 49000);
  EXPECT_FALSE(data.IncreaseEXP(5000));
  EXPECT_EQ(data.Level, GameData::MaxLevel);
  EXPECT_EQ(data.Exp, data.ReqExp);
  EXPECT_FALSE(data.IncreaseEXP(std::numeric_limits<int32_t>::max()));
  EXPECT_EQ(data.Exp, data.ReqExp);
}

// The whole part picks level 3, which needs 300, and the fraction 0.5 of 300 gives 150.
TEST_F(PlayerDataTest, SetLevelSplitsWholeAndFraction) {
  PlayerData data;
  data.SetLevel(3.5);
  EXPECT_EQ(data.Level, 3);
  EXPECT_EQ(data.ReqExp, 300);
  EXPECT_EQ(data.Exp, 150);
  EXPECT_DOUBLE_EQ(data.GetLevelDouble(), 3.5);
  EXPECT_EQ(Stored(), data.ToJson());
}

TEST_F(PlayerDataTest, SetLevelOfGetLevelDoubleKeepsTheRecordUpToRounding) {
  // A fraction such as 1234 / 1700 has no exact binary form, so multiplying back can land just
  // beside the whole number. That is why Exp may differ by 1 while the level must match exactly.
  for (PlayerData original : {Record(1, 0), Record(2, 150), Record(17, 1234), Record(250, 24999)}) {
    PlayerData copy;
    copy.SetLevel(original.GetLevelDouble());
    EXPECT_EQ(copy.Level, original.Level);
    EXPECT_EQ(copy.ReqExp, original.ReqExp);
    EXPECT_NEAR(copy.Exp, original.Exp, 1);
  }
}

TEST_F(PlayerDataTest, SetLevelKeepsLevelsInsideTheTable) {
  struct Case {
    double amount;
    int32_t wantLevel, wantExp;
  };
  // Anything below 1, and NaN, becomes level 1 with no experience. 499.5 is still inside the last
  // level and gives half of 49900, while 730.2 is past it and fills the bar.
  const Case cases[] = {
      {0.25, 1, 0},
      {-4.0, 1, 0},
      {std::nan(""), 1, 0},
      {499.5, 499, 24950},
      {730.2, 499, 49900},
  };
  for (const Case& c : cases) {
    PlayerData data;
    data.SetLevel(c.amount);
    EXPECT_EQ(data.Level, c.wantLevel) << c.amount;
    EXPECT_EQ(data.Exp, c.wantExp) << c.amount;
    EXPECT_FALSE(std::isnan(data.GetLevelDouble()));
  }
}

// 10 - 15 is held at 0, so the next 7 counts from 0 and gives 7, not 2.
TEST_F(PlayerDataTest, TrophiesNeverGoBelowZero) {
  PlayerData data = Record(1, 0, 10);
  data.AddTrophy(-15);
  EXPECT_EQ(data.Trophy, 0);
  data.AddTrophy(7);
  EXPECT_EQ(data.Trophy, 7);
  data.SetTrophy(0);
  EXPECT_EQ(data.Trophy, 0);
  EXPECT_EQ(Stored(), data.ToJson());
}

TEST_F(PlayerDataTest, RecordRoundTripsThroughTheStore) {
  PlayerData data = Record(12, 345, 67);
  data.Save();
  const PlayerData loaded = PlayerData::Load();
  EXPECT_EQ(loaded.Level, 12);
  EXPECT_EQ(loaded.ReqExp, 1200);
  EXPECT_EQ(loaded.Exp, 345);
  EXPECT_EQ(loaded.Trophy, 67);
}

TEST_F(PlayerDataTest, MissingRecordGivesANewOneAndSaysLoadFailed) {
  // The pass without a key comes first, while the fresh store still has none. Each pass has its
  // own capture, so a line logged in the first cannot satisfy the second.
  for (bool writeEmpty : {false, true}) {
    if (writeEmpty) store.SetString(PlayerData::PlayerSaveData, "");
    testing::LogCapture log;
    const PlayerData loaded = PlayerData::Load();
    EXPECT_EQ(loaded.ToJson(), PlayerData{}.ToJson());
    EXPECT_TRUE(log.Contains("Load failed"));
  }
}

TEST_F(PlayerDataTest, DamagedRecordsLoadSoundly) {
  struct Case {
    const char* text;
    int32_t wantLevel, wantReqExp, wantExp, wantTrophy;
  };
  // Text that does not parse to an object gives a wholly new record, even when cut off after a
  // good level. Inside an object each member stands alone: a bad level leaves Exp 30 readable, and
  // 12.9 trophies are cut to 12.
  const Case cases[] = {
      {"not json", 1, 100, 0, 0},
      {"[1,2,3]", 1, 100, 0, 0},
      {R"({"Level":4,"ReqExp":400,"Exp)", 1, 100, 0, 0},
      {R"({"Level":"7","Exp":30})", 1, 100, 30, 0},   // a level of the wrong type keeps the new value
      {R"({"Level":7,"Exp":30})", 7, 700, 30, 0},     // a missing requirement follows the level
      {R"({"Trophy":12.9,"Level":2})", 2, 200, 0, 12},
      {R"({"Level":3,"ReqExp":300,"Exp":1,"Extra":true})", 3, 300, 1, 0},
  };
  for (const Case& c : cases) {
    testing::LogCapture log;
    const PlayerData loaded = PlayerData::FromJson(c.text);
    EXPECT_EQ(loaded.Level, c.wantLevel) << c.text;
    EXPECT_EQ(loaded.ReqExp, c.wantReqExp) << c.text;
    EXPECT_EQ(loaded.Exp, c.wantExp) << c.text;
    EXPECT_EQ(loaded.Trophy, c.wantTrophy) << c.text;
  }
}

TEST_F(PlayerDataTest, StoredLevelOutsideTheTableIsBroughtBackWithAWarning) {
  struct Case {
    const char* text;
    int32_t wantLevel, wantReqExp, wantExp;
  };
  // The requirement comes from the table, not the text: level 900 becomes 499 with 49900, and
  // 89999 experience is cut to that. Level -4 becomes 1, its stored requirement of 7 gives way to
  // 100, and -3 rises to 0.
  const Case cases[] = {
      {R"({"Level":900,"ReqExp":90000,"Exp":89999})", GameData::MaxLevel, GameData::ReqExp[GameData::MaxLevel],
       GameData::ReqExp[GameData::MaxLevel]},
      {R"({"Level":-4,"ReqExp":7,"Exp":-3})", 1, 100, 0},
  };
  for (const Case& c : cases) {
    testing::LogCapture log;
    PlayerData data = PlayerData::FromJson(c.text);
    EXPECT_EQ(data.Level, c.wantLevel) << c.text;
    EXPECT_EQ(data.ReqExp, c.wantReqExp) << c.text;
    EXPECT_EQ(data.Exp, c.wantExp) << c.text;
    EXPECT_TRUE(log.Contains("outside the table")) << c.text;
    // A gain right after the repair must not step past the table, which matters for the first row,
    // whose bar is already full.
    data.IncreaseEXP(10);
    EXPECT_LE(data.Level, GameData::MaxLevel) << c.text;
  }
}

}  // namespace
}  // namespace quorvix
