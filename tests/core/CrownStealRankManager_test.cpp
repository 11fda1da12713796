/*
 * Plays the ranking of Crown Steal rounds: crown holders are reported through FinishRank, the
 * round is closed through TimeOver, and the outcome is read from the roster, the logged events and
 * the active scene. Places are given in call order from 1; once the round is over a report gets 0.
 * Order matters in both paths: the holders are reported before TimeOver when the player wins, and
 * LoseSurvivor is started before TimeOver when he has no crown.
 */
#include "core/CrownStealRankManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RankRoundFixture.h"
#include "platform/engine/ComponentRegistry.h"

namespace quorvix::testing {
namespace {

// Bots from entry 10 on: round 1 of Crown Steal plays with forty characters.
constexpr int kFirstBot = 10;

// rank is null until CrownSteal has been called, so each test calls it before touching rank.
class CrownStealRankTest : public RankRoundFixture {
 protected:
  CrownStealRankManager& CrownSteal(int32_t round) {
    rank = &Round<CrownStealRankManager>(Map::CrownSteal, round);
    return *rank;
  }

  CrownStealRankManager* rank = nullptr;
};

TEST_F(CrownStealRankTest, IsRegisteredWithTheBaseFieldsAndIsTheScenesService) {
  const auto* type = qv::ComponentRegistry::Global().FindComponent("CrownStealRankManager");
  ASSERT_NE(type, nullptr);
  for (const char* field : {"txtRank", "txtFinished", "imgQualified", "player"}) {
    EXPECT_NE(type->FindField(field), nullptr) << field;
  }
  CrownStealRankManager& service = CrownSteal(1);
  EXPECT_EQ(RankManager::Instance(), &service);
  EXPECT_EQ(service.txtFinished->text, "0/20");
}

// The round reports every crown holder, longest hold first; holders with equal times come in the
// order the round lists them.
struct CrownOrderCase {
  int32_t round;
  int holders;
  int playerPlace;
  const char* nextScene;
  double sceneDelay;  // round 3: the result scene is asked for 1.5 s on and takes 1 s more
};

class CrownOrderTest : public CrownStealRankTest, public ::testing::WithParamInterface<CrownOrderCase> {};

TEST_P(CrownOrderTest, HoldersTakeThePlacesInReportOrderAndThePlayerGoesOn) {
  const CrownOrderCase& c = GetParam();
  CrownSteal(c.round);
  std::vector<std::pair<int, int>> expected;
  int bot = kFirstBot;
  // The player takes playerPlace and bots fill the other places from entry 10 up. In round 2 the
  // player is first and entries 10 to 18 take places 2 to 10.
  for (int place = 1; place <= c.holders; ++place) {
    const int index = place == c.playerPlace ? kPlayer : bot++;
    EXPECT_EQ(rank->FinishRank(index), place);
    EXPECT_EQ(Entry(index).Rank, place);
    expected.emplace_back(index, place);
  }
  game->TimeOver = true;  // the round's own end, after its last report
  EXPECT_EQ(Placements(), expected);
  // bot now names the first entry that was not reported, so this late report must get 0 and leave
  // that entry unplaced.
  EXPECT_EQ(rank->FinishRank(bot), 0);
  EXPECT_EQ(Entry(bot).Rank, Properties::kNotPlaced);

  const auto roundOver = Events("round_over");
  ASSERT_EQ(roundOver.size(), 1u);
  EXPECT_EQ(roundOver[0]["playerRank"], c.playerPlace);
  EXPECT_EQ(roundOver[0]["playerQualified"], true);
  const auto gameOvers = GameOvers();
  ASSERT_EQ(gameOvers.size(), 1u);
  EXPECT_EQ(gameOvers[0]["progress"], c.playerPlace);
  EXPECT_FALSE(gameOvers[0].contains("gold"));

  // The two looks lie on either side of the scene change: with a delay of 3 they fall at 2.8 s and
  // 3.3 s, which leaves room for the frame steps.
  Seconds(c.sceneDelay - 0.2);
  EXPECT_NE(ActiveScene(), c.nextScene);
  Seconds(0.5);
  EXPECT_EQ(ActiveScene(), c.nextScene);
}

INSTANTIATE_TEST_SUITE_P(Rounds, CrownOrderTest,
                         ::testing::Values(CrownOrderCase{1, 20, 20, "KnockOut", 3},
                                           CrownOrderCase{2, 10, 1, "KnockOut", 3},
                                           CrownOrderCase{3, 1, 1, "GameFinish", 2.5}),
                         RoundName<CrownOrderCase>);

TEST_F(CrownStealRankTest, TheQuotaFilledByCrownHoldersEndsTheRound) {
  CrownSteal(2);
  // Nine bots leave the quota of ten one short. The player's report is the tenth, and it sets
  // TimeOver without the test doing so.
  for (int index = kFirstBot; index < kFirstBot + 9; ++index) rank->FinishRank(index);
  EXPECT_FALSE(game->TimeOver);
  rank->FinishRank(kPlayer);
  EXPECT_TRUE(game->TimeOver);
  EXPECT_EQ(rank->playerFinishRank, 10);
}

// Without a crown at the end the round gives the player his live rank and starts the loss.
struct CrownLossCase {
  int32_t round;
  int32_t liveRank;
  const char* nextScene;
  int32_t gold;
};

class CrownLossTest : public CrownStealRankTest, public ::testing::WithParamInterface<CrownLossCase> {};

TEST_P(CrownLossTest, PlayerWithoutACrownLosesWithHisLiveRank) {
  const CrownLossCase& c = GetParam();
  CrownSteal(c.round);
  rank->PlayerRank = c.liveRank;
  Entry(kPlayer).Rank = c.liveRank;
  // The player is killed before the routine starts and before TimeOver, so the reported alive
  // count is compared with a roster that no longer counts him.
  Entry(kPlayer).Kill();
  rank->StartRoutine(rank->LoseSurvivor());
  game->TimeOver = true;

  const auto roundOver = Events("round_over");
  ASSERT_EQ(roundOver.size(), 1u);
  EXPECT_EQ(roundOver[0]["playerRank"], c.liveRank);
  EXPECT_EQ(roundOver[0]["playerQualified"], false);
  EXPECT_EQ(roundOver[0]["alive"], roster->AliveCount());
  EXPECT_EQ(rank->FinishRank(kFirstBot), 0);
  EXPECT_TRUE(Placements().empty());

  Seconds(4);  // no revive service here: the refusal path runs at once
  EXPECT_EQ(ActiveScene(), c.nextScene);
  const auto gameOvers = GameOvers();
  ASSERT_EQ(gameOvers.size(), 1u);
  EXPECT_EQ(gameOvers[0]["progress"], c.liveRank);
  EXPECT_EQ(gameOvers[0]["gold"], c.gold);
}

// The gold agrees with the rank table in GameData: rank 2 pays 200, rank 21 lies between 20 and
// 29, which pay 20, and rank 41 lies between 40 and 50, which pay 10.
INSTANTIATE_TEST_SUITE_P(Rounds, CrownLossTest,
                         ::testing::Values(CrownLossCase{1, 41, "KnockOut", 10}, CrownLossCase{2, 21, "KnockOut", 20},
                                           CrownLossCase{3, 2, "GameFinish", 200}),
                         RoundName<CrownLossCase>);

}  // namespace
}  // namespace quorvix::testing
