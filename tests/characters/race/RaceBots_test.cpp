/*
 * Runs whole bots, controller and brain together, over small hand-built courses and checks when
 * they jump, when they set off and how they move from one destination to the next. Tests place the
 * markers first, then the registry over them, then the bots, and finally step the world. With
 * gameManager->waitingForStart set the brain stays passive, so a test can work the controller
 * directly through SetInputs, forceJump or contact calls. Without it, a bot stands still until its
 * random reaction delay has passed, and tests must allow for that time.
 */
#include <functional>

#include <gtest/gtest.h>

#include "characters/CourseFixture.h"
#include "characters/race/RaceBotPrefab.h"
#include "characters/race/RaceBots.h"

namespace quorvix::test {
namespace {

class RaceBots : public Course {
 protected:
  void SetUp() override {
    Course::SetUp();
    AddMarker("Start", {0, 0, -5}, "StartingGround");
  }

  // Boxes are given by centre and size: this one spans z = -10 to 50 with its top at y = 0, the
  // height at which the tests place their standing bots.
  void AddFloor() { AddBox("Floor", {0, -0.5f, 20}, {20, 1, 60}); }

  // With one destination the bot would already stand at the last index and never be given one.
  void AddFinish() { AddMarker("Finish", {0, 0, 60}, "Destination"); }

  // The registry with the race strategy over the markers already placed.
  DestinationManager& AddRaceRegistry() {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& object = world.CreateObject("DestinationGetter");
    object.AddComponent<Race1DestGetter>();
    auto& registry = object.AddComponent<DestinationManager>();
    registry.currentMap = Map::Race1;
    return registry;
  }

  template <typename Controller, typename Brain>
  Controller& AddRaceBot(qv::Vec3 position) {
    auto& bot = CharacterBuilder::BuildBot<Controller, Brain>(world, CharacterAnimatorController());
    TakeJumpRulesFromPrefab(bot);
    bot.SetStartPosition(position);
    return bot;
  }

  // The brain sits on the parent of the controller's object. Brain must be the type the bot was
  // built with, since the component found is dereferenced straight away.
  template <typename Brain>
  static Brain& BrainOf(BaseAIController& bot) {
    return *bot.transform().parent()->gameObject().template GetComponent<Brain>();
  }
};

// The two bots stand 0.9 and 1.1 units from the edge at z = 5, one on either side of the one-unit
// limit. Their x of -2 and 2 keeps them from touching.
TEST_F(RaceBots, JumpsWithinOneUnitOfTheFarEdgeOfItsGround) {
  AddMarker("Far", {0, 0, 50}, "Destination");
  AddRaceRegistry();
  AddBox("Platform", {0, -0.5f, 0}, {10, 1, 10});  // far edge at z = 5
  gameManager->waitingForStart = true;             // the brain holds the bot still
  auto& near = AddRaceBot<Race1AIController, Race1AI>({-2, 0, 4.1f});
  auto& short_of = AddRaceBot<Race1AIController, Race1AI>({2, 0, 3.9f});
  RunFor(0.1f);
  EXPECT_FLOAT_EQ(near.boundZmax, 5);
  EXPECT_TRUE(near.ReadyToJump());
  EXPECT_FALSE(short_of.ReadyToJump());
}

// Half a unit from the edge the bot is ready. Once the jump has lifted it off, boundZmax must
// return to its unset value, or the old edge would still trigger jumps in the air.
TEST_F(RaceBots, TheFarEdgeIsForgottenOnLeavingTheGround) {
  AddMarker("Far", {0, 0, 50}, "Destination");
  AddRaceRegistry();
  AddBox("Platform", {0, -0.5f, 0}, {10, 1, 10});
  gameManager->waitingForStart = true;
  auto& bot = AddRaceBot<Race1AIController, Race1AI>({0, 0, 4.5f});
  RunFor(0.1f);
  ASSERT_TRUE(bot.ReadyToJump());
  AICharacterInputs jump;
  jump.StartJump = true;
  bot.SetInputs(jump);
  RunFor(0.1f);
  EXPECT_EQ(bot.boundZmax, RaceJumpRules::kUnsetBound);
  EXPECT_FALSE(bot.ReadyToJump());
}

// ReadyToJump clears forceJump as it reports it, so asking twice gives true, then false. With no
// ground below there is no far edge that could make either answer true.
TEST_F(RaceBots, AForcedJumpIsAnsweredOnce) {
  AddFinish();
  AddMarker("End", {0, 0, 70}, "Destination");
  AddRaceRegistry();
  gameManager->waitingForStart = true;
  auto& bot = AddRaceBot<Race1AIController, Race1AI>({0, 20, 0});  // in the air: no edge
  RunFor(0.05f);
  bot.forceJump = true;
  EXPECT_TRUE(bot.ReadyToJump());
  EXPECT_FALSE(bot.ReadyToJump());
}

// The piece ends at z = 15, 20 units past the start, which keeps the far-edge jump out of this
// short run.
TEST_F(RaceBots, ABotLandingOnAGroundJumpPieceOfRace3JumpsAtOnce) {
  AddMarker("Far", {0, 0, 50}, "Destination");
  AddRaceRegistry();
  AddBox("Spring", {0, -0.5f, 0}, {10, 1, 30}, "GroundJump");
  auto& bot = AddRaceBot<Race3AIController, Race3AI>({0, 0, -5});
  RunFor(1.2f);  // past the reaction delay
  // The peak over half a second is kept because a single sample could catch the bot back on the
  // ground between jumps.
  float highest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    world.Step(kFrame);
    highest = std::max(highest, bot.Motor->TransientPosition().y);
  }
  EXPECT_GT(highest, 1);
}

// The controllers' coin flips, counted over a seeded run of contacts.
int ForcedJumps(bool& forceJump, const std::function<void()>& contact) {
  int forced = 0;
  for (int hit = 0; hit < 1000; ++hit) {
    // Cleared before every contact, so that a jump forced by an earlier one is not counted again.
    // The reference must be the flag of the same bot that the contact goes to.
    forceJump = false;
    contact();
    forced += forceJump ? 1 : 0;
  }
  return forced;
}

// The world is never stepped here: the contacts are made by calling the hit handlers, so the bots
// can hang at y = 20 and the boxes can lie far away.
TEST_F(RaceBots, ContactsForceJumpsWithTheChanceOfEachRace) {
  AddFinish();
  AddMarker("End", {0, 0, 70}, "Destination");
  AddRaceRegistry();
  gameManager->waitingForStart = true;
  auto& obstacle = *AddBox("Hammer", {40, 0, 0}, {1, 1, 1}, "Obstacle").GetComponent<qv::Collider>();
  auto& wall = *AddBox("Wall", {-40, 0, 0}, {1, 1, 1}, "Ground").GetComponent<qv::Collider>();
  auto& race1 = AddRaceBot<Race1AIController, Race1AI>({0, 20, 0});
  auto& race2 = AddRaceBot<Race2AIController, Race2AI>({5, 20, 0});
  auto& race3 = AddRaceBot<Race3AIController, Race3AI>({10, 20, 0});
  auto& other = *race2.GetComponent<qv::Collider>();  // another bot, tagged as they all are
  qv::HitStabilityReport report;

  auto moveHit = [&](BaseAIController& bot, qv::Collider& c) { bot.OnMovementHit(c, {0, 0, -1}, {0, 0, 0}, report); };
  auto groundHit = [&](BaseAIController& bot, qv::Collider& c) { bot.OnGroundHit(c, {0, 1, 0}, {0, 0, 0}, report); };

  const int race1Obstacle = ForcedJumps(race1.forceJump, [&] { moveHit(race1, obstacle); });
  const int race1Bot = ForcedJumps(race1.forceJump, [&] { moveHit(race1, other); });
  const int race1GroundObstacle = ForcedJumps(race1.forceJump, [&] { groundHit(race1, obstacle); });
  const int race2GroundObstacle = ForcedJumps(race2.forceJump, [&] { groundHit(race2, obstacle); });
  const int race3Obstacle = ForcedJumps(race3.forceJump, [&] { moveHit(race3, obstacle); });
  const int race3GroundObstacle = ForcedJumps(race3.forceJump, [&] { groundHit(race3, obstacle); });
  const int wallHits = ForcedJumps(race3.forceJump, [&] { moveHit(race3, wall); });

  // A chance of 0.5 over 1000 contacts gives 500 with a standard deviation of about 16, so a
  // margin of 60 is nearly four deviations wide. The zero counts are compared exactly, because a
  // single forced jump would already be wrong there.
  EXPECT_NEAR(race1Obstacle, 500, 60);
  EXPECT_NEAR(race1Bot, 500, 60);
  EXPECT_EQ(race1GroundObstacle, 0);
  EXPECT_NEAR(race2GroundObstacle, 800, 50);
  EXPECT_NEAR(race3Obstacle, 600, 60);
  EXPECT_NEAR(race3GroundObstacle, 500, 60);
  EXPECT_EQ(wallHits, 0);
}

TEST_F(RaceBots, AStuckRace2BotJumpsAfterTwoSecondsAndAgainEveryTwo) {
  AddMarker("Beyond", {0, 0, 40}, "Destination");
  AddFinish();
  AddFloor();
  AddRaceRegistry();
  // The near face is at z = 2.5 and the top at y = 20, too high for a jump to carry the bot over
  // and end the stuck state.
  AddBox("Wall", {0, 10, 3}, {20, 20, 1}, "Wall");
  auto& bot = AddRaceBot<Race2AIController, Race2AI>({0, 0, 0});
  RunFor(1.5f);  // reaction delay over, pressed against the wall
  ASSERT_GT(bot.transform().position().z, 1);

  std::vector<double> jumpTimes;
  bool rising = false;
  for (int frame = 0; frame < 60 * 7; ++frame) {
    world.Step(kFrame);
    // Upward speed above 5 marks a jump. It lasts for several frames, so just the change from not
    // rising to rising is recorded.
    const bool nowRising = bot.Motor->BaseVelocity().y > 5;
    if (nowRising && !rising) jumpTimes.push_back(qv::Time::GameTime());
    rising = nowRising;
  }
  // Pressed against the wall since about 0.5 s: jumps near 2.5, 4.5, 6.5 and 8.5 s.
  ASSERT_EQ(jumpTimes.size(), 4u);
  EXPECT_NEAR(jumpTimes[0], 2.5, 0.3);
  // The first jump gets a wider margin because it also depends on the random reaction delay and
  // the run to the wall; the gaps between jumps do not.
  for (size_t k = 1; k < jumpTimes.size(); ++k) EXPECT_NEAR(jumpTimes[k] - jumpTimes[k - 1], 2, 0.1) << k;
}

TEST_F(RaceBots, ABotThatKeepsGainingGroundIsNeverStuck) {
  AddMarker("Far", {0, 0, 25}, "Destination");
  AddFinish();
  AddFloor();
  AddRaceRegistry();
  auto& bot = AddRaceBot<Race2AIController, Race2AI>({0, 0, -5});
  bool forced = false;
  // The flag is sampled after every frame, since ReadyToJump may have cleared it again by the end
  // of the run.
  for (int frame = 0; frame < 60 * 3; ++frame) {
    world.Step(kFrame);
    forced = forced || bot.forceJump;
  }
  EXPECT_FALSE(forced);
}

TEST_F(RaceBots, NoBotMovesBeforeItsReactionDelayIsOver) {
  AddMarker("Far", {0, 0, 25}, "Destination");
  AddFinish();
  AddFloor();
  AddRaceRegistry();
  auto& bot = AddRaceBot<Race1AIController, Race1AI>({0, 0, 0});
  const Race1AI& brain = BrainOf<Race1AI>(bot);
  ASSERT_GE(brain.randTime, 0);
  ASSERT_LT(brain.randTime, 1);
  // Stops one frame short of the delay, so no checked step can be the one that sets the bot
  // moving. A delay shorter than a frame skips the loop.
  while (brain.timer + kFrame < brain.randTime) {
    world.Step(kFrame);
    EXPECT_NEAR(bot.transform().position().z, 0, 1e-3f);
  }
  RunFor(1);
  EXPECT_GT(bot.transform().position().z, 2);
}

TEST_F(RaceBots, ABotWithinTwoAndAHalfUnitsAcrossAsksForTheNextDestinationEvenFarBelowIt) {
  AddMarker("Next", {0, 0, 30}, "Destination");
  AddFinish();
  AddFloor();
  AddRaceRegistry();
  auto& bot = AddRaceBot<Race1AIController, Race1AI>({0, 0, 0});
  gameManager->waitingForStart = true;
  RunFor(0.1f);
  gameManager->waitingForStart = false;
  // The target is 2.4 units away across but 5 higher, about 5.5 in a straight line. Counting
  // height would leave it unreached and the destination unchanged.
  bot.SetDestination(bot.GetCurrentPosition() + qv::Vec3(0, 5, 2.4f));
  // Delays are below 1, so a timer of 2 lets the brain act on the very next step.
  BrainOf<Race1AI>(bot).timer = 2;  // reacting
  world.Step(kFrame);
  EXPECT_EQ(bot.GetCurrentDestination(), qv::Vec3(0, 0, 30));
}

// The zigzag is about 34 units long. At 10 units a second that takes some 3.5 seconds, which with
// a delay of under one second fits into the 6 allowed.
TEST_F(RaceBots, RunsAlongTheCourseAndCrossesTheFinish) {
  AddMarker("A", {4, 0, 10}, "Destination");
  AddMarker("B", {-4, 0, 20}, "Destination");
  AddMarker("Finish", {0, 0, 30}, "Destination");
  AddFloor();
  AddRaceRegistry();
  auto& bot = AddRaceBot<Race1AIController, Race1AI>({0, 0, 0});
  RunFor(6);
  EXPECT_TRUE(bot.atFinishLine());
}

}  // namespace
}  // namespace quorvix::test
