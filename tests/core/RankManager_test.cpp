/*
 * Drives a RankManager through whole rounds in a world stepped by hand, and checks the places it
 * writes to the roster, the badge text and the round-over flag. SetUpRound wires the scene, then
 * the tests report roster indices through FinishRank or end the round by other calls. Races hand
 * out places upward from 1 until the quota of 20 or 10 is full, while survival rounds hand them
 * out downward from the number of characters until the target is left. Live positions depend on
 * the pooled characters, so those tests fill the Pooler and run some frames before reading them.
 */
#include "core/RankManager.h"
#include "core/ScenesManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "RosterFixture.h"
#include "TestCharacter.h"
#include "characters/destination/DestinationManager.h"
#include "core/GameManager.h"
#include "core/Pooler.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace quorvix::testing {
namespace {

class RankManagerTest : public RosterFixture {
 protected:
  // Map and round are stored before the RankManager exists, so its first frame, stepped at the
  // end, already sees them. An existing ScenesManager is reused and only its round is changed.
  // Each test must call this first, as the three pointers below are null until then.
  void SetUpRound(Map map, int32_t round) {
    CreateSkinServices();
    roster = &CreateRoster();
    game = &world.CreateObject("GameManager").AddComponent<GameManager>();
    DestinationManager::Instance()->currentMap = map;
    if (!ScenesManager::Instance()) world.CreateObject("ScenesManager").AddComponent<ScenesManager>();
    ScenesManager::Instance()->currentRound = round;
    rank = &world.CreateObject("RankManager").AddComponent<RankManager>();
    world.Step(kFrame);
  }

  // Rounds to the nearest whole frame: Run(0.1f) gives 6 steps, Run(3) gives 180, and Run(kFrame)
  // exactly one.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Step(kFrame);
  }

  Properties& Entry(int index) { return roster->DinoList[index]; }

  static constexpr float kFrame = 1.f / 60;
  PlayerDataManager* roster = nullptr;
  GameManager* game = nullptr;
  RankManager* rank = nullptr;
};

TEST_F(RankManagerTest, Round1RaceTwentiethFinishEndsTheRoundAndLaterReportsChangeNothing) {
  SetUpRound(Map::Race1, 1);
  for (int index = 0; index < 19; ++index) EXPECT_EQ(rank->FinishRank(index), index + 1);
  EXPECT_FALSE(game->TimeOver);
  // The player takes the last of the twenty places, so this report both qualifies the player and
  // ends the round. The next report, for entry 30, returns 0 and leaves that entry unplaced.
  EXPECT_EQ(rank->FinishRank(PlayerDataManager::kPlayerIndex), 20);
  EXPECT_EQ(Entry(PlayerDataManager::kPlayerIndex).Rank, 20);
  EXPECT_EQ(rank->playerFinishRank, 20);
  EXPECT_TRUE(game->TimeOver);
  EXPECT_EQ(rank->FinishRank(30), 0);
  EXPECT_EQ(Entry(30).Rank, Properties::kNotPlaced);
  EXPECT_EQ(rank->qualifiedCount, 20);
}

TEST_F(RankManagerTest, TwentyFirstReportWithoutRoundOverReturnsBeyondQuota) {
  SetUpRound(Map::Race1, 1);
  for (int index = 0; index < 20; ++index) rank->FinishRank(index);
  game->TimeOver = false;  // the clock has not been told yet
  // With the flag cleared, a full quota is told apart from a finished round: the result is
  // kBeyondQuota rather than 0. The entry stays unplaced in both cases.
  EXPECT_EQ(rank->FinishRank(PlayerDataManager::kPlayerIndex), RankManager::kBeyondQuota);
  EXPECT_EQ(Entry(PlayerDataManager::kPlayerIndex).Rank, Properties::kNotPlaced);
}

TEST_F(RankManagerTest, RanksAreUniqueWithinARaceRound) {
  SetUpRound(Map::DoorDash, 2);
  std::set<int32_t> ranks;
  // Twelve reports against a round 2 quota of ten: the last two get no place, which is why the set
  // below ends with 10 ranks and not 12.
  for (int index = 0; index < 12; ++index) rank->FinishRank(index);
  for (int index = 0; index < 50; ++index) {
    if (Entry(index).Rank != Properties::kNotPlaced) {
      EXPECT_TRUE(ranks.insert(Entry(index).Rank).second);
    }
  }
  EXPECT_EQ(ranks.size(), 10u);
}

TEST_F(RankManagerTest, PlanetRound1PlacesFromFiftyAndQualifiesTheSurvivorAtTheThirtiethElimination) {
  SetUpRound(Map::Planet, 1);
  EXPECT_EQ(rank->playerCount, 50);
  // In a survival round a report means elimination. The return value is kBeyondQuota, and the
  // place itself has to be read from the roster entry.
  EXPECT_EQ(rank->FinishRank(0), RankManager::kBeyondQuota);
  EXPECT_EQ(Entry(0).Rank, 50);
  // Places fall by one with each elimination: entry 0 got 50, so entry 28 gets 22 and 21
  // eliminated or surviving characters remain. The round must still be running at that point.
  for (int index = 1; index < 29; ++index) rank->FinishRank(index);
  EXPECT_FALSE(game->TimeOver);
  // The thirtieth elimination gets 50 - 29 = 21 and leaves twenty characters. The player, never
  // reported, is placed at 20 by this same call.
  rank->FinishRank(29);
  EXPECT_EQ(Entry(29).Rank, 21);
  EXPECT_EQ(Entry(PlayerDataManager::kPlayerIndex).Rank, 20);
  EXPECT_TRUE(game->TimeOver);
  EXPECT_EQ(rank->FinishRank(30), 0);
}

TEST_F(RankManagerTest, Round3ArenaWinnerAfterTheNinthElimination) {
  SetUpRound(Map::Hexagon, 3);
  Pooler& pool = *Pooler::Instance();
  Run(kFrame);  // the spawner starts with no templates here; the ten survivors of round 2 stand in
  for (int i = 0; i < 10; ++i) pool.allDinoPool.emplace_back(&world.CreateObject("Character"));
  // These frames let the manager take its count from the filled pool; the places below start from
  // that 10.
  Run(0.1f);
  EXPECT_EQ(rank->playerCount, 10);
  for (int index = 0; index < 8; ++index) rank->FinishRank(index);
  EXPECT_FALSE(game->TimeOver);
  // The ninth of ten characters to go out gets 10 - 8 = 2, which leaves the player alone with rank
  // 1.
  rank->FinishRank(8);
  EXPECT_EQ(Entry(8).Rank, 2);
  EXPECT_EQ(Entry(PlayerDataManager::kPlayerIndex).Rank, 1);
  EXPECT_TRUE(game->TimeOver);
}

// A survival round that counts its spawned characters ends when the round's target is left: 20,
// 10, or the player alone in round 3.
struct SurvivorCase {
  const char* name;
  Map map;
  int32_t round;
  int spawned;
  int eliminations;
  int32_t playerRank;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SurvivorCase. It makes failure messages show the case name instead of the raw bytes of the
// struct.
void PrintTo(const SurvivorCase& c, std::ostream* os) { *os << c.name; }

class SurvivalRoundTest : public RankManagerTest, public ::testing::WithParamInterface<SurvivorCase> {};

TEST_P(SurvivalRoundTest, PlacesFromTheSpawnedCountAndEndsWhenTheTargetIsLeft) {
  const SurvivorCase& c = GetParam();
  SetUpRound(c.map, c.round);
  Pooler& pool = *Pooler::Instance();
  Run(kFrame);
  for (int i = 0; i < c.spawned; ++i) pool.allDinoPool.emplace_back(&world.CreateObject("Character"));
  Run(0.1f);
  rank->FinishRank(0);
  EXPECT_EQ(Entry(0).Rank, c.spawned);
  // Stops one short of the deciding elimination, so the flag can be checked just before it. With 9
  // eliminations, entry 0 is already out, the loop reports 1 to 7, and entry 8 follows separately.
  for (int index = 1; index < c.eliminations - 1; ++index) rank->FinishRank(index);
  EXPECT_FALSE(game->TimeOver);
  rank->FinishRank(c.eliminations - 1);
  // The last one eliminated sits directly behind the survivors: with 20 spawned and 10
  // eliminations it gets 20 - 9 = 11, and the player gets 10.
  EXPECT_EQ(Entry(c.eliminations - 1).Rank, c.playerRank + 1);
  EXPECT_EQ(Entry(PlayerDataManager::kPlayerIndex).Rank, c.playerRank);
  EXPECT_TRUE(Entry(PlayerDataManager::kPlayerIndex).Alive);
  EXPECT_TRUE(game->TimeOver);
}

// The last argument turns each name into part of the test's name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(SpawnedCounts, SurvivalRoundTest,
                         ::testing::Values(SurvivorCase{"JumpClubRound1", Map::JumpClub, 1, 50, 30, 20},
                                           SurvivorCase{"JumpClubRound2", Map::JumpClub, 2, 20, 10, 10},
                                           SurvivorCase{"JumpClubRound3", Map::JumpClub, 3, 10, 9, 1},
                                           SurvivorCase{"HexagonRound1", Map::Hexagon, 1, 50, 30, 20},
                                           SurvivorCase{"HexagonRound2", Map::Hexagon, 2, 20, 10, 10}),
                         [](const ::testing::TestParamInfo<SurvivorCase>& info) { return info.param.name; });

// The roots stay where they spawned; the bodies below them run the course.
TEST_F(RankManagerTest, LivePositionComparesThePlayersBodyWithTheBots) {
  SetUpRound(Map::Race1, 1);
  Pooler& pool = *Pooler::Instance();
  Run(kFrame);
  // Only child 0 of the root is moved along z. A comparison of root positions would see all
  // characters level and miss the order tested here.
  auto withBodyAt = [this](const char* tag, float z) {
    qv::GameObject& root = world.CreateObject("Character");
    root.SetTag(tag);
    world.CreateObject("Body").transform().SetParent(&root.transform());
    root.transform().GetChild(0).SetPosition({0, 0, z});
    return &root;
  };
  pool.Player = withBodyAt("Player", 30);
  // The player is in the pool as well as in pool.Player, so the manager must not count the player
  // as a rival.
  pool.allDinoPool.emplace_back(pool.Player.Get());
  for (float z : {10.f, 40.f, 55.f, 20.f}) pool.allDinoPool.emplace_back(withBodyAt("Enemy", z));
  Run(0.1f);
  // The player's body is at 30; the bots at 40 and 55 are ahead, those at 10 and 20 behind, which
  // gives third place.
  EXPECT_EQ(rank->PlayerRank, 3);
}

// A bot that finished and then fell is respawned behind the line, yet it stays ahead of the
// player; when the quota fills, the player who is still running is placed beyond it, on a rank
// nobody else holds.
TEST_F(RankManagerTest, FinishersStayAheadWhereverTheyStandAndTheUnfinishedPlayerIsBeyondTheQuota) {
  SetUpRound(Map::Race1, 1);
  Pooler& pool = *Pooler::Instance();
  auto characterAt = [this](const char* tag, int index, float z) {
    qv::GameObject& root = world.CreateObject("Character");
    root.SetTag(tag);
    world.CreateObject("Body").transform().SetParent(&root.transform());
    root.transform().GetChild(0).SetPosition({0, 0, z});
    // The index ties the pooled character to its roster entry, so a finish reported for that
    // number can be matched with the body on the course.
    root.AddComponent<TestCharacter>().index = index;
    return &root;
  };
  pool.Player = characterAt("Player", PlayerDataManager::kPlayerIndex, 50);
  pool.allDinoPool.emplace_back(pool.Player.Get());
  for (int index = 0; index < 22; ++index) pool.allDinoPool.emplace_back(characterAt("Enemy", index, 10));
  pool.allDinoPool.emplace_back(characterAt("Enemy", 30, 60));
  for (int index = 0; index < 5; ++index) rank->FinishRank(index);
  Run(0.1f);
  EXPECT_EQ(rank->PlayerRank, 7) << "five finishers behind the player and one runner ahead";

  for (int index = 5; index < 20; ++index) rank->FinishRank(index);
  EXPECT_TRUE(game->TimeOver);
  // This bot joins after the quota has filled and must not move the player's place. Twenty
  // finishers and the runner at 60 give 22; counting this one too would give 23.
  pool.allDinoPool.emplace_back(characterAt("Enemy", 31, 70));  // passes the player before the offer
  Run(3);
  const Properties& player = Entry(PlayerDataManager::kPlayerIndex);
  EXPECT_EQ(player.Rank, 22);
  EXPECT_FALSE(player.Alive);
  std::set<int32_t> ranks;
  // Walks the whole roster to catch a bot sharing the player's rank; entries without a place are
  // skipped, since they all hold the same kNotPlaced value.
  for (const Properties& entry : roster->DinoList) {
    if (entry.Rank == Properties::kNotPlaced) continue;
    EXPECT_TRUE(ranks.insert(entry.Rank).second) << entry.Rank;
  }
}

// The clock runs out with places still free: the player did not qualify, so is placed beyond
// the quota, not at the live position among the free places.
TEST_F(RankManagerTest, ClockOutWithFreePlacesPutsThePlayerBeyondTheQuota) {
  SetUpRound(Map::Race1, 2);
  rank->txtRank = &world.CreateObject("Badge").AddComponent<qv::Text>();
  for (int index = 0; index < 4; ++index) rank->FinishRank(index);
  // Round 2 has ten places and only four are taken. The player gets 10 + 1 = 11, not the 5 that
  // would follow from counting finishers.
  rank->GameOver();
  EXPECT_EQ(rank->txtRank->text, "11") << "the badge shows the place at once";
  Run(3);
  EXPECT_EQ(Entry(PlayerDataManager::kPlayerIndex).Rank, 11);
  EXPECT_EQ(rank->txtRank->text, "11") << "and the live position never shows again";
}

// Runners still ahead on the course when the player crosses the line do not count: the badge
// shows the place the line gave the player, the one the summary shows too.
TEST_F(RankManagerTest, TheBadgeShowsTheFinishingPlace) {
  SetUpRound(Map::Race1, 1);
  rank->txtRank = &world.CreateObject("Badge").AddComponent<qv::Text>();
  Pooler& pool = *Pooler::Instance();
  auto characterAt = [this](const char* tag, int index, float z) {
    qv::GameObject& root = world.CreateObject("Character");
    root.SetTag(tag);
    world.CreateObject("Body").transform().SetParent(&root.transform());
    root.transform().GetChild(0).SetPosition({0, 0, z});
    root.AddComponent<TestCharacter>().index = index;
    return &root;
  };
  pool.Player = characterAt("Player", PlayerDataManager::kPlayerIndex, 50);
  pool.allDinoPool.emplace_back(pool.Player.Get());
  for (int index = 0; index < 13; ++index) pool.allDinoPool.emplace_back(characterAt("Enemy", index, 60));
  for (int index = 0; index < 10; ++index) rank->FinishRank(index);
  Run(0.1f);
  // Asserted first because the rest means something only if the badge starts from a different
  // number: bots 0 to 9 have finished and 10 to 12 still run ahead at 60.
  ASSERT_EQ(rank->txtRank->text, "14") << "ten finishers and three runners ahead";

  rank->FinishRank(PlayerDataManager::kPlayerIndex);
  EXPECT_EQ(rank->txtRank->text, "11");
  // The three runners are still ahead of the player's body during these frames, so a live update
  // that ignored the finish would bring back 14.
  Run(1);
  EXPECT_EQ(rank->txtRank->text, "11");
  EXPECT_EQ(Entry(PlayerDataManager::kPlayerIndex).Rank, 11);
}

TEST_F(RankManagerTest, SoccerWinGivesThePlayerTheRank) {
  SetUpRound(Map::Soccer, 3);
  // No frame is stepped after this call: the roster entry, the live rank and the round-over flag
  // must all be set before it returns.
  rank->WinSoccerMap(1);
  EXPECT_EQ(Entry(PlayerDataManager::kPlayerIndex).Rank, 1);
  EXPECT_EQ(rank->PlayerRank, 1);
  EXPECT_TRUE(game->TimeOver);
}

TEST_F(RankManagerTest, EliminatedPlayerInRound1GetsThePlaceAndStopsTheRound) {
  SetUpRound(Map::BlockParty, 1);
  rank->FinishRank(0);
  // This map starts from 40 places, so bot 0 gets 40 and the player 39. The round stops here
  // although far more than twenty characters are left, because the player is out.
  EXPECT_EQ(rank->FinishRank(PlayerDataManager::kPlayerIndex), RankManager::kBeyondQuota);
  EXPECT_EQ(Entry(PlayerDataManager::kPlayerIndex).Rank, 39);
  EXPECT_FALSE(Entry(PlayerDataManager::kPlayerIndex).Alive);
  EXPECT_TRUE(game->TimeOver);
  Run(3);
  EXPECT_EQ(qv::Time::TimeScale(), 1);  // no revive service in this scene: the refusal path ran
}

// Leaving the match is an elimination by the round's own rules, without the revive offer.
TEST_F(RankManagerTest, LeavingASurvivalRoundPlacesThePlayerAsTheNextEliminated) {
  SetUpRound(Map::BlockParty, 1);
  rank->FinishRank(0);
  ASSERT_TRUE(rank->PlayerStillPlays());
  rank->LeaveMatch();
  EXPECT_EQ(Entry(PlayerDataManager::kPlayerIndex).Rank, 39) << "as when eliminated by the round";
  EXPECT_FALSE(Entry(PlayerDataManager::kPlayerIndex).Alive);
  EXPECT_TRUE(game->TimeOver);
  EXPECT_FALSE(rank->PlayerStillPlays());
  // The count of 2 below covers bot 0 and the player. A repeated leave must not raise it, or later
  // places would shift by one.
  rank->LeaveMatch();
  EXPECT_EQ(Entry(PlayerDataManager::kPlayerIndex).Rank, 39) << "a second leave changes nothing";
  EXPECT_EQ(rank->eliminatedCount, 2);
}

TEST_F(RankManagerTest, LeavingARound1RacePlacesThePlayerBeyondTheQuota) {
  SetUpRound(Map::DoorDash, 1);
  rank->LeaveMatch();
  // Only the bound is checked: the place must lie past the twenty qualifying ones.
  EXPECT_GT(Entry(PlayerDataManager::kPlayerIndex).Rank, RankManager::kRound1Target);
  EXPECT_FALSE(Entry(PlayerDataManager::kPlayerIndex).Alive);
  EXPECT_TRUE(game->TimeOver);
}

TEST_F(RankManagerTest, AQualifiedPlayerCannotLeave) {
  SetUpRound(Map::DoorDash, 1);
  rank->FinishRank(PlayerDataManager::kPlayerIndex);
  EXPECT_FALSE(rank->PlayerStillPlays());
  // The player already holds place 1, so leaving has no effect; rank and Alive must stay as the
  // finish left them.
  rank->LeaveMatch();
  EXPECT_EQ(Entry(PlayerDataManager::kPlayerIndex).Rank, 1);
  EXPECT_TRUE(Entry(PlayerDataManager::kPlayerIndex).Alive);
}

}  // namespace
}  // namespace quorvix::testing
