#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CourseFixture.h"
#include "characters/ExamplePlayer.h"
#include "core/RankManager.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MotorDriver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "profile/SettingSave.h"
#include "rounds/soccer/BallController.h"
#include "rounds/soccer/SoccerAI.h"
#include "rounds/soccer/SoccerAIController.h"
#include "rounds/soccer/SoccerGameManager.h"

namespace quorvix::test {
namespace {

struct VelocityCase {
  qv::Vec3 in;
  qv::Vec3 out;
};

TEST(SoccerBall, IsHeldToItsTopSpeedRisesAtMostEightAndSlowsDown) {
  constexpr float kMax = 15;
  constexpr float kSlow = 0.1f;
  for (const VelocityCase& c : {VelocityCase{{3, 0, 4}, {2.7f, 0, 3.6f}},
                                VelocityCase{{0, 0, 30}, {0, 0, 13.5f}},
                                VelocityCase{{0, 12, 0}, {0, 7.2f, 0}},      // rising: at most 8, then slowed
                                VelocityCase{{0, 30, 0}, {0, 7.2f, 0}},      // capped to 15, then to 8
                                VelocityCase{{0, -30, 0}, {0, -13.5f, 0}}}) {  // falling: the speed cap only
    const qv::Vec3 out = BallController::LimitVelocity(c.in, kMax, kSlow);
    EXPECT_NEAR(out.x, c.out.x, 1e-4f);
    EXPECT_NEAR(out.y, c.out.y, 1e-4f);
    EXPECT_NEAR(out.z, c.out.z, 1e-4f);
  }
}

// A ball's holder: the ball, team 0's aim group and team 1's, each of two points, the one for x
// greater than the ball's first.
struct AimCase {
  int team;
  qv::Vec3 from;
  qv::Vec3 aim;
};

TEST(SoccerBots, RunRoundTheBallUntilBehindItAsSeenFromThePitTheyAttack) {
  qv::World world;
  qv::World::ConstructionScope scope(world);
  qv::GameObject& holder = world.CreateObject("Ball A");
  qv::GameObject& ball = world.CreateObject("Ball", &holder.transform());
  ball.transform().SetPosition({0, 1, 0});
  for (float side : {-1.f, 1.f}) {  // team 0 gets behind at -z, team 1 at +z
    qv::GameObject& group = world.CreateObject("Aims", &holder.transform());
    world.CreateObject("Right", &group.transform()).transform().SetPosition({2, 1, 3 * side});
    world.CreateObject("Left", &group.transform()).transform().SetPosition({-2, 1, 3 * side});
  }
  for (const AimCase& c : {AimCase{0, {1, 0, -5}, {0, 1, 0}},    // behind: straight at the ball
                           AimCase{0, {1, 0, 5}, {2, 1, -3}},    // in front, to its right: round the right
                           AimCase{0, {-1, 0, 5}, {-2, 1, -3}},
                           AimCase{1, {1, 0, 5}, {0, 1, 0}},
                           AimCase{1, {-1, 0, -5}, {-2, 1, 3}}}) {
    EXPECT_EQ(SoccerAI::AimPoint(c.team, c.from, ball), c.aim) << "team " << c.team << " from z " << c.from.z;
  }
  // A guard stands halfway between the ball and its own pit, nearer the middle across.
  EXPECT_EQ(SoccerAI::GuardPoint({8, 1, 10}, -26), qv::Vec3(4, 1, -8));
}

// The round's controller with the characters' records, built as the scene builds them: a bot is
// an object tagged "DInos" with its brain and, in a child, its controller holding its roster entry;
// the player an object with the input component.
class SoccerRound : public ::testing::Test {
 protected:
  void SetUp() override {
    qv::Random::InitState(5);
    qv::PhysicsSystem::Of(world);
    {
      qv::World::ConstructionScope scope(world);
      Build();
    }
    // The scene-start steps run first: the controller's starts its team lists empty.
    world.Step(kFrame);
  }

  void Build() {
    roster = &world.CreateObject("PlayerDataManager").AddComponent<TestRoster>();
    world.CreateObject("DestinationGetter").AddComponent<DestinationManager>().currentMap = Map::Soccer;
    ranks = &world.CreateObject("RankManager").AddComponent<RankManager>();
    manager = &world.CreateObject("GameManager").AddComponent<SoccerGameManager>();
    nameText = &world.CreateObject("Name").AddComponent<qv::Text>();
    manager->txtNameScored = nameText;
    SettingSave::playerData.PlayerName = "Ada";
  }

  qv::GameObject& AddBot(int index, int team) {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& bot = world.CreateObject("Bot " + std::to_string(index));
    bot.SetTag("DInos");
    bot.AddComponent<SoccerAI>().teamId = team;
    qv::GameObject& body = world.CreateObject("Character", &bot.transform());
    body.AddComponent<qv::CapsuleCollider>();
    auto& motor = body.AddComponent<qv::MotorDriver>();
    auto& controller = body.AddComponent<SoccerAIController>();
    controller.Motor = &motor;
    controller.SetIndex(index);
    controller.properties = &roster->DinoList[index];
    manager->AddRecord(bot);
    return bot;
  }

  qv::GameObject& AddPlayer(int team) {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& player = world.CreateObject("Player");
    player.SetTag("Player");
    auto& input = player.AddComponent<ExamplePlayer>();
    input.teamId = team;
    manager->player = &input;
    manager->AddRecord(player);
    return player;
  }

  int RankOf(int index) const { return roster->DinoList[index].Rank; }

  qv::World world;
  TestRoster* roster = nullptr;
  RankManager* ranks = nullptr;
  SoccerGameManager* manager = nullptr;
  qv::Text* nameText = nullptr;
};

TEST_F(SoccerRound, TheSceneStartSetsTheWorldsGravity) {
  EXPECT_EQ(qv::PhysicsSystem::Of(world).physics().gravity(), qv::Vec3(0, -20, 0));
}

TEST_F(SoccerRound, AGoalNobodyOfTheSideTouchedCreditsNobodyAndShowsNoName) {
  AddBot(40, 0);
  manager->OnTeamScored(0, nullptr);
  EXPECT_EQ(manager->teamScore[0], 1);
  EXPECT_EQ(manager->listAllTeamScoredRecord[0][0].score, 0);
  EXPECT_EQ(nameText->text, "No Name");
}

// Ranks: the leading side first, a draw putting team 0 first; inside a side by goals, equal goals
// by the later goal; the player's rank in the rank service and roster entry 49.
TEST_F(SoccerRound, RanksTheLeadingSideFirstAndEqualGoalsByTheLaterGoal) {
  qv::GameObject& a = AddBot(40, 0);
  qv::GameObject& b = AddBot(41, 0);
  AddBot(42, 1);
  qv::GameObject& d = AddBot(43, 1);
  qv::GameObject& player = AddPlayer(1);

  manager->OnTeamScored(1, &player);
  EXPECT_EQ(roster->DinoList[PlayerDataManager::kPlayerIndex].Rank, 1);
  EXPECT_EQ(manager->currentPlayerRank, 1);
  EXPECT_EQ(ranks->PlayerRank, 1);
  EXPECT_EQ(manager->currentPlayerScored, 1);
  EXPECT_EQ(nameText->text, "Ada");
  EXPECT_EQ(RankOf(40), 4);  // team 0 trails: after team 1's three

  manager->OnTeamScored(0, &a);  // 1:1, a draw: team 0 first
  EXPECT_EQ(RankOf(40), 1);
  EXPECT_EQ(manager->currentPlayerRank, 3);
  EXPECT_EQ(nameText->text, "Bot");

  for (int frame = 0; frame < 6; ++frame) world.Step(kFrame);  // a later goal
  manager->OnTeamScored(0, &b);  // 2:1, a and b one goal each: b scored later
  EXPECT_EQ(RankOf(41), 1);
  EXPECT_EQ(RankOf(40), 2);
  manager->OnTeamScored(1, &d);  // 2:2
  EXPECT_EQ(RankOf(43), 3);
  EXPECT_EQ(manager->currentPlayerRank, 4);
}

// An own goal: the ball pushed into the pit a side defends counts for the other side and credits
// that side's last toucher.
TEST_F(SoccerRound, AnOwnGoalCountsForTheOtherSideAndCreditsItsLastToucher) {
  qv::GameObject* ballObject = nullptr;
  qv::GameObject* blueObject = nullptr;
  qv::GameObject* orangeObject = nullptr;
  {
    qv::World::ConstructionScope scope(world);
    // Touchers without bodies: the world steps, and these have no motor to step.
    blueObject = &world.CreateObject("Blue");
    orangeObject = &world.CreateObject("Orange");
    manager->listAllTeamScoredRecord[0].push_back({blueObject, 0, 0});
    manager->listAllTeamScoredRecord[1].push_back({orangeObject, 0, 0});
    ballObject = &world.CreateObject("Ball");
    ballObject->transform().SetPosition({0, 1, -20});
    ballObject->AddComponent<qv::SphereCollider>().radius = 1;
    ballObject->AddComponent<qv::Rigidbody>();
    ballObject->AddComponent<BallController>().soccerGameManager = manager;
  }
  qv::GameObject& blue = *blueObject;
  qv::GameObject& orange = *orangeObject;
  auto& ball = *ballObject->GetComponent<BallController>();
  ball.OnHit(orange, {0, 0, 1}, {0, 1, -19}, 1);
  ball.OnHit(blue, {0, 0, 1}, {0, 1, -19}, 0);  // blue pushes it last, into its own pit
  ballObject->transform().SetPosition({0, -6, -27});
  world.Step(kFrame);
  EXPECT_EQ(manager->teamScore[1], 1);
  EXPECT_EQ(manager->teamScore[0], 0);
  EXPECT_EQ(manager->GetScoreRecord(&orange)->score, 1);
  EXPECT_EQ(manager->GetScoreRecord(&blue)->score, 0);

  // Out of play for 3 s, then back over the centre spot with nobody's touch on it.
  for (float t = 0; t < 2.9f; t += kFrame) world.Step(kFrame);
  EXPECT_TRUE(ball.IsRespawningBall);
  EXPECT_EQ(manager->teamScore[1], 1);
  for (float t = 0; t < 0.2f; t += kFrame) world.Step(kFrame);
  EXPECT_FALSE(ball.IsRespawningBall);
  EXPECT_FALSE(ball.lastPlayerEachTeamTouch[0]);
  EXPECT_FALSE(ball.lastPlayerEachTeamTouch[1]);
  // Put at (0, 5, 0) with the velocity it fell with, it has dropped a little since.
  const qv::Vec3 back = ballObject->transform().position();
  EXPECT_NEAR(back.x, 0, 0.1f);
  EXPECT_NEAR(back.z, 0, 0.1f);
  EXPECT_GT(back.y, 2);
  EXPECT_LE(back.y, 5);
}

TEST_F(SoccerRound, ThePlayersSideWinsWithItsFourthGoalAndLaterGoalsChangeNothing) {
  AddBot(40, 0);
  qv::GameObject& player = AddPlayer(0);
  for (int goal = 0; goal < 3; ++goal) manager->OnTeamScored(0, goal == 0 ? &player : nullptr);
  EXPECT_FALSE(manager->isGameFinish);
  EXPECT_FALSE(manager->TimeOver);
  manager->OnTeamScored(0, nullptr);
  EXPECT_TRUE(manager->isGameFinish);
  EXPECT_TRUE(manager->TimeOver);
  EXPECT_EQ(ranks->PlayerRank, 1);
  EXPECT_TRUE(roster->DinoList[PlayerDataManager::kPlayerIndex].Alive);
  manager->OnTeamScored(1, nullptr);
  EXPECT_EQ(manager->teamScore[1], 0);
}

TEST_F(SoccerRound, TheOtherSidesFourthGoalPutsThePlayerOutWithTheRankEarned) {
  AddBot(40, 1);
  AddBot(41, 0);
  qv::GameObject& player = AddPlayer(0);
  manager->OnTeamScored(0, &player);
  for (int goal = 0; goal < 4; ++goal) manager->OnTeamScored(1, nullptr);
  EXPECT_TRUE(manager->TimeOver);
  const Properties& entry = roster->DinoList[PlayerDataManager::kPlayerIndex];
  EXPECT_FALSE(entry.Alive);
  EXPECT_EQ(entry.Rank, 2);  // after team 1's bot, ahead of the team-mate without a goal
  EXPECT_EQ(ranks->PlayerRank, 2);
}

// A player who fell off is out with the rank the fall gave: the goals that follow rank nobody.
TEST_F(SoccerRound, GoalsAfterThePlayerIsOutChangeNothing) {
  AddBot(40, 0);
  AddPlayer(0);
  manager->TimeOver = true;
  roster->DinoList[PlayerDataManager::kPlayerIndex].Rank = 10;
  for (int goal = 0; goal < 4; ++goal) manager->OnTeamScored(0, nullptr);
  EXPECT_EQ(manager->teamScore[0], 0);
  EXPECT_EQ(roster->DinoList[PlayerDataManager::kPlayerIndex].Rank, 10);
}

}  // namespace
}  // namespace quorvix::test
