/*
 * Checks the generated leaderboard rivals of a season: how many there are, where their names come
 * from, that the same input gives the same list, and that trophies grow with the date.
 */
#include "core/LeaderboardRivals.h"

#include <gtest/gtest.h>

#include <set>

namespace quorvix {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

// The first two lists share all their inputs and must match entry by entry. The third differs only
// in its date, 28 May instead of 1 May, and its trophy total must be more than double.
TEST(LeaderboardRivalsTest, ASeasonHasTheRosterBotsNamedFromTheDictionaryClimbingThroughTheMonth) {
  const NameDictionary names({{"US", {"Ava", "Leo"}}, {"FR", {"Lou"}}});
  const auto early = sys_days{std::chrono::year{2022} / 5 / 1};
  const auto late = sys_days{std::chrono::year{2022} / 5 / 28};
  const auto first = LeaderboardRivals::ForSeason(202205, names, early);
  const auto again = LeaderboardRivals::ForSeason(202205, names, early);
  const auto later = LeaderboardRivals::ForSeason(202205, names, late);
  ASSERT_EQ(first.size(), 49u);
  std::set<std::string> ids;
  int32_t earlyTotal = 0;
  int32_t lateTotal = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    ids.insert(first[i].UserID);
    EXPECT_TRUE(first[i].Username == "Ava" || first[i].Username == "Leo" || first[i].Username == "Lou");
    EXPECT_EQ(first[i].Trophy, again[i].Trophy);
    EXPECT_EQ(first[i].Username, again[i].Username);
    EXPECT_GE(first[i].Level, 1);
    EXPECT_GE(first[i].Trophy, 0);
    earlyTotal += first[i].Trophy;
    lateTotal += later[i].Trophy;
  }
  // A set drops duplicates, so 49 entries mean that all the ids differ.
  EXPECT_EQ(ids.size(), 49u);
  EXPECT_GT(lateTotal, 2 * earlyTotal);
  EXPECT_GT(first.front().Trophy, first.back().Trophy);
}

}  // namespace
}  // namespace quorvix
