/*
 * Checks the ranking of a statues round, where finishers are placed from first place down and shot
 * characters from last place up. Bots are shot through KillCharacter, while a shot player goes
 * through the steps in ShootPlayer. When the shots leave no more characters than the round's
 * quota, the round ends and the game moves to the summary. Results are read from the entries, the
 * recorded events and the active scene.
 */
#include "core/StatuesGameRankManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RankRoundFixture.h"
#include "core/Pooler.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace quorvix::testing {
namespace {

class StatuesRankTest : public RankRoundFixture {
 protected:
  StatuesGameRankManager& Statues(int32_t round) {
    rank = &Round<StatuesGameRankManager>(Map::StatuesGame, round);
    return *rank;
  }

  // What the watcher does to a shot player before telling the service.
  void ShootPlayer(int32_t rankGiven) {
    // The rank is written first so that the dead-player UI and the lose routine find it settled.
    // TimeOver is set by hand at the end, which closes the round for everyone else.
    Entry(kPlayer).Rank = rankGiven;
    Entry(kPlayer).Kill();
    rank->OnPlayerDeadUI();
    rank->StartRoutine(rank->LoseSurvivor());
    game->TimeOver = true;
  }

  // Null until Statues() has run, so a test must call that before ShootPlayer.
  StatuesGameRankManager* rank = nullptr;
};

TEST_F(StatuesRankTest, IsRegisteredWithTheBaseFieldsAndIsTheScenesService) {
  const auto* type = qv::ComponentRegistry::Global().FindComponent("StatuesGameRankManager");
  ASSERT_NE(type, nullptr);
  // Looked up through the derived type, which shows that the inherited fields are registered with
  // it as well.
  for (const char* field : {"txtRank", "txtFinished", "imgQualified", "player"}) {
    EXPECT_NE(type->FindField(field), nullptr) << field;
  }
  StatuesGameRankManager& service = Statues(1);
  EXPECT_EQ(RankManager::Instance(), &service);
}

struct ShotCase {
  int32_t round;
  // Expected text after one finisher and two shots: finishers over the round's quota.
  const char* counter;
};

class StatuesShotTest : public StatuesRankTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(StatuesShotTest, ShotBotsArePlacedFromTheBottomAndTheCounterKeepsToFinishers) {
  const ShotCase& c = GetParam();
  Statues(c.round);
  EXPECT_EQ(rank->FinishRank(0), 1);
  rank->KillCharacter(1);
  rank->KillCharacter(2);
  // Among fifty characters the first shot takes place 50 and the second 49. Finishers count
  // separately, so the next one, bot 3, still gets 2.
  EXPECT_EQ(Entry(1).Rank, 50);
  EXPECT_EQ(Entry(2).Rank, 49);
  EXPECT_EQ(rank->txtFinished->text, c.counter);
  EXPECT_EQ(Placements(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 50}, {2, 49}}));
  EXPECT_FALSE(game->TimeOver);
  EXPECT_TRUE(Events("round_over").empty());
  EXPECT_EQ(rank->FinishRank(3), 2);
}

INSTANTIATE_TEST_SUITE_P(Rounds, StatuesShotTest,
                         ::testing::Values(ShotCase{1, "1/20"}, ShotCase{2, "1/10"}, ShotCase{3, "1/1"}),
                         RoundName<ShotCase>);

TEST_F(StatuesRankTest, AShotThatLandsAfterTheRoundPlacesNobody) {
  Statues(1);
  // A closed round must ignore the shot completely: no rank, no elimination counted and no
  // placement event.
  game->TimeOver = true;
  rank->KillCharacter(5);
  EXPECT_EQ(Entry(5).Rank, Properties::kNotPlaced);
  EXPECT_EQ(rank->eliminatedCount, 0);
  EXPECT_TRUE(Placements().empty());
}

struct PlayerShotCase {
  int32_t round;
  // A lost player goes to the summary in round 1 but to the final screen in round 3.
  const char* nextScene;
  int32_t gold;  // for rank 8
};

class StatuesPlayerShotTest : public StatuesRankTest, public ::testing::WithParamInterface<PlayerShotCase> {};

TEST_P(StatuesPlayerShotTest, ShotPlayerKeepsTheWatchersRankAndTheLivePositionStops) {
  const PlayerShotCase& c = GetParam();
  Statues(c.round);
  Frames(1);  // the spawner has started; one bot runs ahead of the player
  Pooler& pooler = *Pooler::Instance();
  qv::GameObject& player = world.CreateObject("Player");
  player.SetTag("Player");
  qv::GameObject& bot = world.CreateObject("Bot");
  world.CreateObject("Body", &bot.transform()).transform().SetPosition({0, 0, 10});
  pooler.Player = &player;
  // The pool is cut down to two characters so the live position is predictable. The bot's root
  // stays at the origin, but its Body is ahead at z 10, so the player shows as "2".
  pooler.allDinoPool = {qv::Ref<qv::GameObject>(&player), qv::Ref<qv::GameObject>(&bot)};
  Seconds(0.2);
  ASSERT_EQ(rank->txtRank->text, "2");

  ShootPlayer(8);
  EXPECT_EQ(rank->PlayerRank, 8);
  // Leaves time for the live position to overwrite the label; it must stay at 8 rather than return
  // to 2.
  Seconds(1);
  EXPECT_EQ(rank->txtRank->text, "8");
  EXPECT_EQ(Placements(), (std::vector<std::pair<int, int>>{{kPlayer, 8}}));
  const auto roundOver = Events("round_over");
  ASSERT_EQ(roundOver.size(), 1u);
  EXPECT_EQ(roundOver[0]["playerRank"], 8);
  EXPECT_EQ(roundOver[0]["playerQualified"], false);

  Seconds(3);  // no revive service here: the refusal path runs at once
  EXPECT_EQ(ActiveScene(), c.nextScene);
  const auto gameOvers = GameOvers();
  ASSERT_EQ(gameOvers.size(), 1u);
  EXPECT_EQ(gameOvers[0]["progress"], 8);
  EXPECT_EQ(gameOvers[0]["gold"], c.gold);
}

INSTANTIATE_TEST_SUITE_P(Rounds, StatuesPlayerShotTest,
                         ::testing::Values(PlayerShotCase{1, "KnockOut", 42}, PlayerShotCase{3, "GameFinish", 42}),
                         RoundName<PlayerShotCase>);

// Round 1: thirty shots leave twenty characters before the quota fills.
struct LastSurvivorsCase {
  int botsFinishedFirst;
  bool playerFinished;
  int32_t playerRank;
};

class StatuesLastSurvivorsTest : public StatuesRankTest, public ::testing::WithParamInterface<LastSurvivorsCase> {};

TEST_P(StatuesLastSurvivorsTest, TheRoundEndsOnceAndHandsOverToTheSummary) {
  const LastSurvivorsCase& c = GetParam();
  Statues(1);
  int next = 0;
  // One index runs on from finishers to shots, so no bot is both. With ten finishers these are
  // bots 0 to 9, the 29 shots hit 10 to 38, and the final one hits 39.
  for (; next < c.botsFinishedFirst; ++next) rank->FinishRank(next);
  if (c.playerFinished) rank->FinishRank(kPlayer);
  for (int shot = 0; shot < 29; ++shot) rank->KillCharacter(next++);
  EXPECT_FALSE(game->TimeOver);
  // The first 29 shots gave places 50 down to 22, so this one gives 21. It leaves 50 - 30 = 20
  // characters, the round-1 quota, and that ends the round.
  rank->KillCharacter(next);
  EXPECT_EQ(Entry(next).Rank, 21);
  EXPECT_TRUE(game->TimeOver);
  EXPECT_EQ(Entry(kPlayer).Rank, c.playerRank);
  // Once the round is over, 0 means that no place was given.
  EXPECT_EQ(rank->FinishRank(next + 1), 0);

  const auto roundOver = Events("round_over");
  ASSERT_EQ(roundOver.size(), 1u);
  EXPECT_EQ(roundOver[0]["playerRank"], c.playerRank);
  EXPECT_EQ(roundOver[0]["playerQualified"], true);
  const auto gameOvers = GameOvers();
  ASSERT_EQ(gameOvers.size(), 1u);
  // The gold field is expected for a lost player; a player who qualified must not have it.
  EXPECT_FALSE(gameOvers[0].contains("gold"));

  // The summary follows about three seconds after the end: not yet at 2.8 s, there by 3.3 s.
  Seconds(2.8);
  EXPECT_NE(ActiveScene(), ScenesManager::KnockOut);
  Seconds(0.5);
  EXPECT_EQ(ActiveScene(), ScenesManager::KnockOut);
}

INSTANTIATE_TEST_SUITE_P(PlayerStillRunningOrFinished, StatuesLastSurvivorsTest,
                         ::testing::Values(LastSurvivorsCase{10, false, 20}, LastSurvivorsCase{4, true, 5}),
                         [](const ::testing::TestParamInfo<LastSurvivorsCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must differ within the suite.
                           return std::string(info.param.playerFinished ? "PlayerFinished" : "PlayerRunning");
                         });

}  // namespace
}  // namespace quorvix::testing
