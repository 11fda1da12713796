/*
 * Checks the Statues round at three levels: the light timing as plain numbers, the rules in a
 * small world built by hand, and the course as loaded from its scene. In the hand-built world the
 * tests push characters through their motors and step the world. The step after a push is where
 * the way walked is added up and the watcher decides whom to shoot. The scene tests first make
 * sure the course loaded without errors, then look at its objects and at the watcher's animation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "characters/CourseFixture.h"
#include "characters/CourseScene.h"
#include "characters/CharacterController.h"
#include "core/StatuesGameRankManager.h"
#include "rounds/statues/StatuesGameDestGetter.h"
#include "rounds/statues/StatuesGameManager.h"
#include "rounds/statues/WatcherPose.h"

namespace quorvix::test {
namespace {

using ::testing::IsEmpty;

struct LightCase {
  // Seconds left on the round's clock; a negative value stands for a clock that has run out.
  float secondsLeft;
  float green;  // seconds from a cycle's start to the enforced red light, at the mean counting time
  float red;
};

// Both lengths fall in a straight line with the clock. With 90 s left green is 4.5 and at 0 it is
// 2, so 45 s gives the midpoint, 3.25; red goes from 3.5 to 2 and passes 2.75. At -3 s the values
// are those of 0, so an overrun clock can't shorten the lights further.
TEST(StatuesWatcher, TheLightsShortenAsTheClockRunsDown) {
  for (const LightCase& light : {LightCase{90, 4.5f, 3.5f}, LightCase{45, 3.25f, 2.75f}, LightCase{0, 2, 2},
                                 LightCase{-3, 2, 2}}) {
    const StatuesGameManager::Timing timing = StatuesGameManager::TimingAt(StatuesGameManager::ClockShare(light.secondsLeft));
    EXPECT_FLOAT_EQ(timing.counting + timing.turn, light.green) << light.secondsLeft << " s left";
    EXPECT_FLOAT_EQ(timing.looking, light.red) << light.secondsLeft << " s left";
  }
}

// A Statues round in a small world: the watcher's controller and qualification service, a
// registry over a straight line of destinations, bots and the player on a floor.
class StatuesRound : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed keeps the random draws, and so the length of the lights, the same from run to
    // run.
    qv::Random::InitState(99);
    qv::PhysicsSystem::Of(world);
    qv::World::ConstructionScope scope(world);
    world.CreateObject("PlayerDataManager").AddComponent<TestRoster>();
    qv::GameObject& floor = world.CreateObject("Floor");
    floor.SetTag("StartingGround");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, where the characters
    // start. Along z it is 80 long around 20, so it reaches from -20 to 60 and carries the starts
    // near 0 as well as the last destination at 50.
    floor.transform().SetPosition({0, -0.5f, 20});
    floor.AddComponent<qv::BoxCollider>().size = {60, 1, 80};
    for (float z : {10.f, 30.f, 50.f}) {
      qv::GameObject& marker = world.CreateObject("Destination");
      marker.SetTag("Destination");
      marker.transform().SetPosition({0, 0, z});
      marker.AddComponent<qv::MeshRenderer>();
    }
    qv::GameObject& registry = world.CreateObject("DestinationGetter");
    registry.AddComponent<StatuesGameDestGetter>();
    registry.AddComponent<DestinationManager>().currentMap = Map::StatuesGame;
    ranks = &world.CreateObject("RankManager").AddComponent<StatuesGameRankManager>();
    watcher = &world.CreateObject("GameManager").AddComponent<StatuesGameManager>();
    watcher->waitingForStart = true;  // nobody runs of their own: the test moves them
  }

  // The index is the bot's place in the roster, so each bot of a test needs its own. The
  // controller returned is not the object that holds the brain; BrainOf finds that one.
  StatuesGameAIController& AddBot(int index, float x) {
    auto& bot = CharacterBuilder::BuildBot<StatuesGameAIController, StatuesGameAI>(world, CharacterAnimatorController());
    bot.SetIndex(index);
    bot.SetStartPosition({x, 0, 0});
    return bot;
  }

  // Builds the common player first, then adds the Statues one to the same object and hands it the
  // finished character. The common component is switched off so that only one of the two drives
  // the character. The start at z = -2 keeps the player clear of a bot standing at x = 0, z = 0.
  StatuesGamePlayer& AddPlayer() {
    ExamplePlayer& built = CharacterBuilder::BuildPlayer(world, CharacterAnimatorController());
    built.Character->SetIndex(PlayerDataManager::kPlayerIndex);
    built.Character->SetStartPosition({0, 0, -2});
    qv::World::ConstructionScope scope(world);
    auto& player = built.gameObject().AddComponent<StatuesGamePlayer>();
    player.Character = built.Character;
    built.SetEnabled(false);
    return player;
  }

  // Steps whole frames until their sum reaches the given time, so a length that is no multiple of
  // kFrame runs over by part of a frame.
  void RunFor(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame);
  }

  // Steps until the watcher enforces its first red light.
  void UntilRed() {
    // The wait goes just past the first signal before the light is looked at. The limit of 1000
    // frames turns a light that stays green into a failed assertion instead of an endless loop.
    // That assertion leaves only this helper; the calling test goes on after it.
    RunFor(StatuesGameManager::kFirstSignalSeconds + 0.1f);
    for (int frame = 0; frame < 1000 && watcher->isGreenLight; ++frame) world.Step(kFrame);
    ASSERT_FALSE(watcher->isGreenLight);
  }

  // Shifts the motor from where it stands now, with no walking in between. The distance is not
  // updated here: a test has to step the world once before it reads the result.
  static void Move(CharacterController& character, float dz) {
    character.Motor->SetPosition(character.Motor->TransientPosition() + qv::Vec3(0, 0, dz), true);
  }
  static void Move(StatuesGameAIController& bot, float dz) {
    bot.Motor->SetPosition(bot.Motor->TransientPosition() + qv::Vec3(0, 0, dz), true);
  }
  // The brain sits on the parent of the controller's object, so the bot must still hang under that
  // parent.
  static StatuesGameAI& BrainOf(StatuesGameAIController& bot) {
    return *bot.transform().parent()->gameObject().GetComponent<StatuesGameAI>();
  }

  qv::World world;
  StatuesGameRankManager* ranks = nullptr;
  StatuesGameManager* watcher = nullptr;
};

// Half a unit forward and half a unit back add up to 1 although the bot ends where it began. A
// plain comparison of start and end would give 0 and let a character sway unpunished.
TEST_F(StatuesRound, TheDistanceIsTheWayWalkedSinceTheRedLightBegan) {
  StatuesGameAIController& bot = AddBot(0, 0);
  world.Step(kFrame);
  StatuesGameAI& brain = BrainOf(bot);
  brain.ResetDistanceMoveInRedLight();
  Move(bot, 0.5f);
  world.Step(kFrame);
  EXPECT_NEAR(brain.GetDistanceMoveInRedLight(), 0.5f, 1e-3f);
  Move(bot, -0.5f);  // back where it stood: the way still counts
  world.Step(kFrame);
  EXPECT_NEAR(brain.GetDistanceMoveInRedLight(), 1, 1e-3f);
  brain.ResetDistanceMoveInRedLight();
  EXPECT_FLOAT_EQ(brain.GetDistanceMoveInRedLight(), 0);
}

TEST_F(StatuesRound, ABotMovingBeyondItsToleranceIsShotOnceAndOnlyAfterTheTurn) {
  StatuesGameAIController& mover = AddBot(0, -4);
  StatuesGameAIController& careful = AddBot(1, 4);
  RunFor(StatuesGameManager::kFirstSignalSeconds + 0.1f);
  // Moving while the light is green, or while the watcher turns round, is never punished.
  Move(mover, 3);
  UntilRed();
  Move(mover, 0.8f);
  Move(careful, 0.7f);
  world.Step(kFrame);
  EXPECT_TRUE(BrainOf(mover).isShot);
  EXPECT_FALSE(BrainOf(mover).gameObject().activeSelf());
  EXPECT_FALSE(BrainOf(careful).isShot);
  EXPECT_EQ(watcher->listAIAlive.size(), 1u);
  EXPECT_EQ(ranks->eliminatedCount, 1);
}

// The bots stand 3 apart from x = -9 to 9. With all seven still in the round the player comes
// after them, which makes rank 7 + 1 = 8. Moves add up over the steps: 1.4 is allowed, and a
// further 0.2 makes 1.6, which is too much. The player's shot also ends the round, hence TimeOver.
TEST_F(StatuesRound, ThePlayerShotWithSevenBotsLeftGetsRankEight) {
  for (int i = 0; i < 7; ++i) AddBot(i, -9 + 3.f * static_cast<float>(i));
  StatuesGamePlayer& player = AddPlayer();
  UntilRed();
  Move(*player.Character, 1.4f);  // within the player's tolerance
  world.Step(kFrame);
  EXPECT_FALSE(player.isShot);
  Move(*player.Character, 0.2f);
  world.Step(kFrame);
  EXPECT_TRUE(player.isShot);
  EXPECT_TRUE(watcher->TimeOver);
  const Properties& entry = PlayerDataManager::Instance()->DinoList[PlayerDataManager::kPlayerIndex];
  EXPECT_EQ(entry.Rank, 8);
  EXPECT_FALSE(entry.Alive);
}

// The matcher prints the problems it finds, so a failure names them.
TEST(StatuesScene, ReadsCleanly) { EXPECT_THAT(CourseProblems("StatuesGame"), IsEmpty()); }

class StatuesCourse : public CourseScene {
 protected:
  // Runs before each test, so a test may change the scene without touching the next one.
  void SetUp() override { LoadCourse("StatuesGame"); }
};

TEST_F(StatuesCourse, PutsTheWatcherBeyondTheFinishWithItsOwnRulesAndLight) {
  ASSERT_THAT(errors, IsEmpty());
  auto* manager = world.FindObjectOfType<StatuesGameManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_NE(world.FindObjectOfType<StatuesGameRankManager>(), nullptr);
  EXPECT_NE(world.FindObjectOfType<StatuesGamePlayer>(), nullptr);
  // References used further down are asserted, so that a missing one ends the test before it is
  // followed; those that only have to exist are merely expected.
  ASSERT_TRUE(manager->bearTransform);
  ASSERT_TRUE(manager->gunPoint);
  EXPECT_TRUE(manager->bulletTemplate);
  ASSERT_TRUE(manager->imgLight);
  EXPECT_FALSE(manager->spRedLight.empty());
  EXPECT_FALSE(manager->spGreenLight.empty());
  DestinationManager* registry = world.FindObjectOfType<DestinationManager>();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->currentMap, Map::StatuesGame);
  EXPECT_GT(manager->bearTransform->position().z, registry->GetFinishPos().z);
  EXPECT_GT(registry->GetFinishPos().z, 200);
}

// The watcher reads as counting or watching: turned away it covers its eyes, turned round it
// holds the gun out again, and a shot kicks the gun arm back from there.
TEST_F(StatuesCourse, TheWatcherCoversItsEyesToCountAndKicksBackAtAShot) {
  ASSERT_THAT(errors, IsEmpty());
  auto* manager = world.FindObjectOfType<StatuesGameManager>();
  auto* pose = world.FindObjectOfType<WatcherPose>();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(pose, nullptr);
  ASSERT_TRUE(manager->bearAnimator);
  ASSERT_TRUE(pose->armLeft && pose->armRight);
  // Both poses are taken before the animator gets its first parameter, as the later checks measure
  // against them.
  const qv::Vec3 armAtRest = pose->armLeft->localPosition();
  const qv::Quat gunArmAtRest = pose->armRight->localRotation();
  auto stepFor = [&](float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) world.Step(0.02f);
  };

  // Half a second is enough for the blend to finish, so the weight must be exactly 1 here and
  // exactly 0 after the way back.
  manager->bearAnimator->SetBool(StatuesGameManager::kCountingParameter, true);
  stepFor(0.5f);
  EXPECT_TRUE(manager->bearAnimator->GetCurrentAnimatorStateInfo().IsName("Count"));
  EXPECT_FLOAT_EQ(pose->CountingWeight(), 1);
  EXPECT_LT(qv::Distance(pose->armLeft->localPosition(), pose->armLeftCountingPosition), 1e-4f);

  manager->bearAnimator->SetBool(StatuesGameManager::kCountingParameter, false);
  stepFor(0.5f);
  EXPECT_FLOAT_EQ(pose->CountingWeight(), 0);
  EXPECT_LT(qv::Distance(pose->armLeft->localPosition(), armAtRest), 1e-4f);

  manager->bearAnimator->SetTrigger("shoot");
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_TRUE(manager->bearAnimator->GetCurrentAnimatorStateInfo().IsName("Shoot"));
  // Compares where the arm's up axis points, so a twist around that axis would not show. Two
  // frames after the trigger the arm need not have the whole recoil, only more than half of it.
  EXPECT_GT(qv::Angle(pose->armRight->localRotation() * qv::axis::up, gunArmAtRest * qv::axis::up), pose->recoilDegrees / 2);
}

}  // namespace
}  // namespace quorvix::test
