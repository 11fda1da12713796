/*
 * Puts a bot on a small floor and drives it through the physics step, checking movement, jumps,
 * bounces, respawns and the finish. The fixture lays the floor and the starting ground; each test
 * then adds its markers, then the registry, then the bot, and gives the bot a destination. Time
 * passes through RunFor or single world steps, and the checks read the bot's motor, its motion
 * state and its destination index. The map given to the registry decides whether destinations and
 * a finish count at all. The bot's character object is the parent of the controller's object, so
 * tests that need the whole character go through that parent.
 */
#include "characters/BaseAIController.h"

#include "CourseFixture.h"
#include "core/RankManager.h"

namespace quorvix::test {
namespace {

class BotOnCourse : public Course {
 protected:
  void SetUp() override {
    Course::SetUp();
    // The box is centred at z 20 and is 60 long, so the floor runs from z -10 to z 50 with its top
    // at y 0. Tests that drop a bot off the end depend on that far edge.
    AddBox("Floor", {0, -0.5f, 20}, {20, 1, 60});
    AddMarker("Start", {0, 0, -5}, "StartingGround");
  }
};

TEST_F(BotOnCourse, WalksToItsDestinationsInOrderAndTurnsTowardsThem) {
  AddMarker("A", {5, 0, 5}, "Destination");
  AddMarker("B", {5, 0, 15}, "Destination");
  AddRegistry(Map::Race1);
  TestBotController& bot = AddBot({0, 0, 0});
  bot.SetDestination({5, 0, 5});
  RunFor(0.5f);
  qv::Vec3 forward = bot.Motor->CharacterForward();
  EXPECT_GT(forward.x, 0.3f);  // turned right, towards A
  RunFor(3);
  EXPECT_NEAR(bot.transform().position().x, 5, 1.5f);
  EXPECT_GT(bot.transform().position().z, 13);
  // A has index 0 and B index 1, so 1 means the bot reached A and asked for the next destination
  // by itself; the test never names B to it.
  EXPECT_EQ(bot.currentIndex, 1);
}

// A half turn has no single shortest axis, so a careless blend of rotations could pitch the bot
// over instead of yawing it. The up vector is therefore checked after every step and not just at
// the end: 0.999 allows a lean of about 2.5 degrees.
TEST_F(BotOnCourse, TurnsRoundToALookStraightBehindItWithoutTippingOver) {
  AddRegistry(Map::Hexagon);
  for (const qv::Vec3 facing : {qv::axis::forward, qv::axis::right, qv::Normalized(qv::Vec3(1, 0, 1))}) {
    SCOPED_TRACE(facing.x);
    TestBotController& bot = AddBot({0, 0, 0}, qv::LookRotation(facing));
    bot.SetDestination(-10.f * facing);
    for (int step = 0; step < 60; ++step) {
      world.Step(kFrame);
      ASSERT_GT(bot.Motor->CharacterUp().y, 0.999f) << "after " << step + 1 << " frames";
    }
    // A dot product below -0.9 puts the new heading within about 26 degrees of straight behind.
    EXPECT_LT(glm::dot(bot.Motor->CharacterForward(), facing), -0.9f);
    // Each round builds a new bot at the same spot, so the previous character is switched off to
    // keep the two from colliding.
    bot.transform().parent()->gameObject().SetActive(false);
  }
}

TEST_F(BotOnCourse, RunsAtTheStableSpeedAndStopsWithoutInput) {
  AddRegistry(Map::Hexagon);
  TestBotController& bot = AddBot({0, 0, 0});
  // At 40 units away the target is still ahead after a second, so the speed is read in full run
  // and not while arriving.
  bot.SetDestination({0, 0, 40});
  RunFor(1);
  EXPECT_NEAR(qv::Magnitude(bot.Motor->BaseVelocity()), bot.motion.MaxStableMoveSpeed, 0.5f);
  EXPECT_TRUE(bot.thisAnimator->GetBool("Running"));
}

TEST_F(BotOnCourse, JumpsWhenToldAndCannotTurnUntilLanded) {
  AddRegistry(Map::Hexagon);
  TestBotController& bot = AddBot({0, 0, 0});
  bot.SetDestination({0, 0, 40});
  RunFor(0.5f);
  auto* brain = bot.transform().parent()->gameObject().GetComponent<TestBrain>();
  brain->jumpNow = true;
  float highest = 0;
  bool turnedInAir = false;
  qv::Vec3 forwardAtJump{0};
  // The flight lasts about 2 * 10 / 30 = 0.67 s. The loop has to outlast it, or the grounding
  // check at the end would find the bot in the air.
  for (int frame = 0; frame < 60; ++frame) {
    world.Step(kFrame);
    // By the third step the bot has left the ground. Its heading is stored and the destination
    // moved off to the side, so any steering in the air would show as a changed heading.
    if (frame == 2) {
      forwardAtJump = bot.Motor->CharacterForward();
      bot.SetDestination({30, 0, 0});
    }
    // _jumpConsumed marks the time in the air; once it clears, the bot may turn towards the new
    // destination without failing the test.
    if (frame > 2 && bot.motionState._jumpConsumed && qv::Distance(bot.Motor->CharacterForward(), forwardAtJump) > 1e-3f) {
      turnedInAir = true;
    }
    highest = std::max(highest, bot.Motor->TransientPosition().y);
  }
  EXPECT_GT(highest, 1.2f);  // 10 up at 30 down: about 1.67
  EXPECT_FALSE(turnedInAir);
  EXPECT_TRUE(bot.Motor->GroundingStatus().isStableOnGround);
}

TEST_F(BotOnCourse, AJumpRequestLeftUnusedIsDroppedAfterOneStep) {
  AddRegistry(Map::Hexagon);
  TestBotController& bot = AddBot({0, 30, 0});  // in the air
  RunFor(0.2f);
  AICharacterInputs inputs;
  inputs.StartJump = true;
  bot.SetInputs(inputs);
  // SetInputs takes the struct by reference and clears the flag, so one request can't be handed
  // over twice.
  EXPECT_FALSE(inputs.StartJump);
  EXPECT_TRUE(bot.motionState._jumpRequested);
  world.Step(0.02f);
  EXPECT_FALSE(bot.motionState._jumpRequested);
  EXPECT_FALSE(bot.motionState._jumpConsumed);
}

TEST_F(BotOnCourse, BouncesOffABouncingObstacle) {
  AddRegistry(Map::Hexagon);
  qv::GameObject& obstacle = AddBox("Bumper", {0, 1, 4}, {4, 2, 1}, "ObstacleBouncing");
  TestBotController& bot = AddBot({0, 0, 0});
  // The destination lies behind the bumper, whose near face is at z 3.5, so the bot runs straight
  // into it.
  bot.SetDestination({0, 0, 40});
  bool bounced = false;
  float furthest = 0;
  for (int frame = 0; frame < 60 && !bounced; ++frame) {
    world.Step(kFrame);
    bounced = bot.isBouncing;
    furthest = std::max(furthest, bot.transform().position().z);
  }
  ASSERT_TRUE(bounced);
  // The push is made from the obstacle's origin: straight back, 10 across and 2 up.
  bot.motionState._internalVelocityAdd = qv::Vec3(0);
  // The handler is called directly with the velocity add zeroed first, so the values below come
  // from one push and hold nothing left from the bounce in the loop.
  bot.OnDiscreteCollisionDetected(*obstacle.GetComponent<qv::Collider>());
  EXPECT_NEAR(bot.motionState._internalVelocityAdd.x, 0, 1e-3f);
  EXPECT_NEAR(bot.motionState._internalVelocityAdd.y, 2, 1e-5f);
  EXPECT_NEAR(bot.motionState._internalVelocityAdd.z, -10, 1e-3f);
  RunFor(0.2f);
  EXPECT_LT(bot.transform().position().z, furthest);
  RunFor(0.5f);
  EXPECT_FALSE(bot.isBouncing);
}

TEST_F(BotOnCourse, RespawnsAtItsStartBeforeAnyCheckpoint) {
  AddMarker("A", {0, 0, 10}, "Destination");
  // The farthest destination is the finish. Without this marker it would be A at z 10, and the bot
  // placed at z 55 would already be past it.
  AddMarker("Finish", {0, 0, 100}, "Destination");
  AddRegistry(Map::Race1);
  TestBotController& bot = AddBot({0, 0, 0});
  bot.Motor->SetPosition({0, 0, 55}, true);  // past the far end of the floor
  bot.SetDestination({0, 0, 60});
  bool backAtStart = false;
  for (int frame = 0; frame < 240 && !backAtStart; ++frame) {
    world.Step(kFrame);
    backAtStart = bot.Motor->TransientPosition().z < 1;
  }
  ASSERT_TRUE(backAtStart);
  EXPECT_NEAR(bot.Motor->TransientPosition().x, 0, 1e-3f);
  EXPECT_EQ(bot.currentIndex, 1);  // back to 0, then the next destination was asked for
  RunFor(0.3f);
  EXPECT_TRUE(bot.Motor->GroundingStatus().isStableOnGround);
}

TEST_F(BotOnCourse, RespawnsInsideTheLastCheckpointItStoodOn) {
  qv::GameObject& platform = AddBox("Section", {0, -0.5f, 10}, {1, 1, 1}, "Untagged");
  // The pad covers x -5 to 5 and z 5 to 15. The respawn is accepted within 3 units of its centre,
  // plus 0.3 of slack, which keeps it well clear of the edges.
  AddBox("CheckPointPad", {0, 0.05f, 10}, {10, 0.1f, 10}, "CheckPoint", &platform.transform());
  AddMarker("A", {0, 0, 12}, "Destination");
  AddRegistry(Map::Race1);
  TestBotController& bot = AddBot({0, 0, 8});
  bot.SetDestination({0, 0, 60});
  RunFor(0.5f);
  ASSERT_TRUE(bot.isOnCheckPoint);
  // A drop to y -20 counts as a fall, and a single step has to bring the bot back.
  bot.Motor->SetPosition({0, -20, 0}, true);
  world.Step(0.02f);
  qv::Vec3 position = bot.Motor->TransientPosition();
  EXPECT_GE(position.x, -3 - 0.3f);
  EXPECT_LE(position.x, 3 + 0.3f);
  EXPECT_GE(position.z, 7 - 0.3f);
  EXPECT_LE(position.z, 13 + 0.3f);
  // The pad's top is at y 0.1, so the bot comes back in the air above it.
  EXPECT_GT(position.y, 2);
}

TEST_F(BotOnCourse, ReportsTheFinishExactlyOnceAndLeavesASecondLater) {
  AddMarker("A", {0, 0, 5}, "Destination");
  AddMarker("Finish", {0, 0, 10}, "Destination");
  AddRegistry(Map::Race1);
  RankManager::Instance();
  TestBotController& bot = AddBot({0, 0, 0});
  bot.SetDestination({0, 0, 40});
  RunFor(1.6f);
  EXPECT_TRUE(bot.finish);
  EXPECT_EQ(RankManager::Instance()->qualifiedCount, 1);
  // The bot is now beyond the line, so a finish test repeated on each step would raise the count
  // here if the bot did not remember that it had finished.
  RunFor(0.3f);
  EXPECT_EQ(RankManager::Instance()->qualifiedCount, 1);
  RunFor(1);
  EXPECT_FALSE(bot.transform().parent()->gameObject().activeSelf());
}

TEST_F(BotOnCourse, CrossingTheFinishOnASurvivalMapDoesNothing) {
  // On a survival map the finish position is the origin, so the bot runs past it at once; the map
  // type has to be what stops it from finishing.
  AddRegistry(Map::Hexagon);
  TestBotController& bot = AddBot({0, 0, 0});
  bot.SetDestination({0, 0, 40});
  RunFor(1);
  EXPECT_FALSE(bot.finish);
}

TEST_F(BotOnCourse, KeepsItsDestinationAtTheLastIndex) {
  AddMarker("A", {0, 0, 5}, "Destination");
  AddMarker("B", {0, 0, 10}, "Destination");
  DestinationManager& registry = AddRegistry(Map::Race1);
  TestBotController& bot = AddBot({0, 0, 0});
  RunFor(0.05f);
  bot.currentIndex = registry.GetLastIndex();
  // No marker stands at this point, so a destination replaced by GetNewDestination could not go
  // unnoticed.
  bot.SetDestination({3, 0, 3});
  bot.GetNewDestination();
  EXPECT_EQ(bot.GetCurrentDestination(), qv::Vec3(3, 0, 3));
}

TEST_F(BotOnCourse, FinishRotateIsNotImplementedInTheBase) {
  AddRegistry(Map::Hexagon);
  TestBotController& bot = AddBot({0, 0, 0});
  EXPECT_THROW(bot.FinishRotate(), std::logic_error);
}

TEST_F(BotOnCourse, IgnoredCollidersAreNotCollidedWith) {
  AddRegistry(Map::Hexagon);
  qv::GameObject& wall = AddBox("Wall", {0, 1, 4}, {6, 2, 1}, "Untagged");
  TestBotController& bot = AddBot({0, 0, 0});
  // The wall spans z 3.5 to 4.5 across the bot's path. Reaching z 6 is possible only by passing
  // through it.
  bot.IgnoredColliders.emplace_back(wall.GetComponent<qv::Collider>());
  bot.SetDestination({0, 0, 40});
  RunFor(1.5f);
  EXPECT_GT(bot.transform().position().z, 6);
}

}  // namespace
}  // namespace quorvix::test
