/*
 * Checks how leaderboard values become text and images: level numbers, season title keys, and one
 * cell filled three times in a row. The cell is deliberately reused, so each SetData has to undo
 * what the one before it switched on.
 */
#include "online/LeaderboardCellView.h"

#include <gtest/gtest.h>

#include "online/LeaderboardPanel.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace quorvix {
namespace {

// The percent is cut, not rounded: 3.456 gives 45 and 1.999 gives 99. Yet 2.3, stored as slightly
// less than 2.3, must give 30, where plainly cutting its fraction times 100 would give 29. The
// lowest double stands for no level and shows a dash.
TEST(LeaderboardViewTest, LevelsShowTheWholeLevelAndThePercentTowardsTheNext) {
  const std::pair<double, const char*> rows[] = {
      {3.456, "3 - 45%"}, {7.0, "7 - 0%"}, {2.3, "2 - 30%"}, {1.999, "1 - 99%"}, {499.5, "499 - 50%"},
      {std::numeric_limits<double>::lowest(), "-"}};
  for (auto [level, shown] : rows) EXPECT_EQ(LeaderboardCellView::LevelText(level), shown) << level;
}

// Endings outside 01 to 12, such as 13 and 00, fall back to January, and so does a lone 7, which
// is not read as July.
TEST(LeaderboardViewTest, TheSeasonsLastTwoDigitsNameTheTitlesMonth) {
  const std::pair<const char*, const char*> rows[] = {
      {"202205", "SeasonRanking/May Season Ranking"},  {"202212", "SeasonRanking/December Season Ranking"},
      {"202301", "SeasonRanking/January Season Ranking"}, {"202213", "SeasonRanking/January Season Ranking"},
      {"202200", "SeasonRanking/January Season Ranking"}, {"7", "SeasonRanking/January Season Ranking"}};
  for (auto [season, key] : rows) EXPECT_EQ(LeaderboardPanel::SeasonTitleKey(season), key) << season;
}

TEST(LeaderboardViewTest, TheFirstThreePlacesShowAMedalInsteadOfANumber) {
  qv::World world;
  auto& cell = world.CreateObject("Cell").AddComponent<LeaderboardCellView>();
  cell.txtRank = &world.CreateObject("Rank").AddComponent<qv::Text>();
  cell.txtName = &world.CreateObject("Name").AddComponent<qv::Text>();
  cell.txtAmount = &world.CreateObject("Amount").AddComponent<qv::Text>();
  cell.goImageTrophy = &world.CreateObject("Trophy");
  cell.goImageLevel = &world.CreateObject("Level");
  for (int i = 0; i < 3; ++i) cell.listImageTop.emplace_back(&world.CreateObject("Medal"));

  // One score carries both 120 and 3.456, so the flag passed to SetData alone decides which is
  // shown.
  UserScore score("id", "<b>Ana</b>", 120, 3.456, 0);
  cell.SetData({false, 2, score});
  EXPECT_FALSE(cell.txtRank->gameObject().activeSelf());
  // Places count from 1 and medals from 0, so place 2 lights medal 1.
  EXPECT_TRUE(cell.listImageTop[1]->activeSelf());
  EXPECT_FALSE(cell.listImageTop[0]->activeSelf());
  EXPECT_EQ(cell.txtAmount->text, "120");
  EXPECT_TRUE(cell.goImageTrophy->activeSelf());
  EXPECT_NE(cell.txtName->text, "<b>Ana</b>");  // names from outside are shown, not read as markup

  cell.SetData({true, 42, score});
  EXPECT_TRUE(cell.txtRank->gameObject().activeSelf());
  EXPECT_EQ(cell.txtRank->text, "42");
  EXPECT_EQ(cell.txtAmount->text, "3 - 45%");
  EXPECT_TRUE(cell.goImageLevel->activeSelf());
  EXPECT_FALSE(cell.goImageTrophy->activeSelf());

  // A rank of -1 means no place: it shows a dash and must not be taken for a medal index.
  cell.SetData({false, -1, score});
  EXPECT_EQ(cell.txtRank->text, "-");
  for (const auto& medal : cell.listImageTop) EXPECT_FALSE(medal->activeSelf());
}

}  // namespace
}  // namespace quorvix
