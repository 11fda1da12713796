/*
 * Pins the reward tables of GameData at the points where their values step: gold and experience by
 * rank and by level, and the trophy change by current trophies and rank. Inputs outside the tables
 * are tried too, among them 999, the rank of an unplaced entry.
 */
#include "profile/GameData.h"

#include <gtest/gtest.h>

namespace quorvix {
namespace {

struct RankCase {
  int32_t rank;
  int32_t gold;
  int32_t exp;
};

TEST(GameDataTest, GoldAndExperienceByRank) {
  // Gold and experience step at different ranks: from 19 to 20 gold stays at 20 while experience
  // falls from 50 to 20, and from 29 to 30 only gold falls.
  const RankCase cases[] = {{1, 300, 200}, {2, 200, 180}, {3, 100, 160}, {4, 50, 120}, {5, 48, 110},
                            {10, 38, 100}, {11, 36, 50},  {12, 34, 50},  {19, 20, 50}, {20, 20, 20},
                            {29, 20, 20},  {30, 15, 20},  {39, 15, 20},  {40, 10, 10}, {45, 10, 10},
                            {50, 10, 10}};
  for (const RankCase& c : cases) {
    EXPECT_EQ(GameData::GoldForRank(c.rank), c.gold) << "rank " << c.rank;
    EXPECT_EQ(GameData::ExpForRank(c.rank), c.exp) << "rank " << c.rank;
  }
}

TEST(GameDataTest, UnplacedRankReadsTheLastEntry) {
  // Ranks outside the table are held to its ends: 999 reads the last entry and 0 the first.
  EXPECT_EQ(GameData::GoldForRank(999), 10);
  EXPECT_EQ(GameData::ExpForRank(0), 200);
}

struct TrophyCase {
  int32_t trophies;
  int32_t rank;
  int32_t change;
};

TEST(GameDataTest, TrophyChangeByBracketAndRank) {
  // A change of 0 can be a table value, as for 99 trophies at rank 50, or mean that the trophies
  // lie outside 0 to 100000, as for 100001 and -1.
  const TrophyCase cases[] = {{0, 1, 20},      {99, 50, 0},      {100, 30, -1},     {1500, 12, 9},
                              {1599, 18, 0},   {1600, 1, 18},    {2200, 13, 0},     {2500, 45, -26},
                              {100000, 1, 10}, {100001, 1, 0},   {-1, 1, 0},        {2400, 9, 0}};
  for (const TrophyCase& c : cases) {
    EXPECT_EQ(GameData::TrophyChange(c.trophies, c.rank), c.change) << c.trophies << " trophies, rank " << c.rank;
  }
}

TEST(GameDataTest, BracketsFollowEachOtherWithoutGaps) {
  ASSERT_EQ(GameData::TrophyDatas.front().beginTrophyRange, 0);
  // Both ends of a bracket belong to it, so the next one must begin one higher.
  for (size_t i = 1; i < GameData::TrophyDatas.size(); ++i) {
    EXPECT_EQ(GameData::TrophyDatas[i].beginTrophyRange, GameData::TrophyDatas[i - 1].endTrophyRange + 1);
  }
  EXPECT_EQ(GameData::TrophyDatas.back().endTrophyRange, 100000);
}

TEST(GameDataTest, EveryBracketEndsOnItsLowestChange) {
  // A row typed short would end in zeros; every bracket's last ranks hold its floor instead.
  const int32_t floors[] = {0, -4, -4, -6, -8, -10, -12, -16, -18, -20, -22, -24, -26, -26};
  // The loop is bounded by the brackets, so floors needs one entry for each of them.
  for (size_t i = 0; i < GameData::TrophyDatas.size(); ++i) {
    EXPECT_EQ(GameData::TrophyDatas[i].listTrophyReward.back(), floors[i]) << "bracket " << i;
  }
}

TEST(GameDataTest, LevelRewards) {
  const int32_t levels[][3] = {{1, 0, 0}, {2, 100, 10}, {19, 950, 180}, {20, 1000, 190}, {500, 1000, 4990}};
  for (const auto& level : levels) {
    EXPECT_EQ(GameData::GoldForLevel(level[0]), level[1]) << "level " << level[0];
    EXPECT_EQ(GameData::ExpForLevel(level[0]), level[2]) << "level " << level[0];
  }
  EXPECT_EQ(GameData::GoldForLevel(501), 0);
}

}  // namespace
}  // namespace quorvix
