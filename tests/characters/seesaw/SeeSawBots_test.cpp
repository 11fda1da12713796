/*
 * Tests the see-saw and Jump Club bots, their destination strategies and the turning ground in
 * small hand-built worlds. A test lays out markers and ground, adds the registry, builds a bot
 * through CharacterBuilder, lets time run and then reads the state of the bot and of what it
 * stands on. Setting waitingForStart holds a see-saw bot where the test put it. Where a real
 * contact would be hard to time, the test calls OnGroundHit or OnDiscreteCollisionDetected itself.
 * The strategy tests need no bot and hand a list of destinations straight to the getter.
 */
#include <gtest/gtest.h>

#include "characters/CourseFixture.h"
#include "characters/seesaw/JumpClubAI.h"
#include "characters/seesaw/JumpClubAIController.h"
#include "characters/seesaw/JumpClubDest.h"
#include "characters/seesaw/JumpGroundRotator.h"
#include "characters/obstacles/SeeSaw.h"
#include "characters/seesaw/SeeSawAI.h"
#include "characters/seesaw/SeeSawAIController.h"
#include "characters/seesaw/SeeSawDestGetter.h"
#include "core/PlayerDataManager.h"
#include "core/RankManager.h"
#include "platform/render/MeshCache.h"
#include "platform/physics/PhysicsMover.h"

namespace quorvix::test {
namespace {

class SeeSawBots : public Course {
 protected:
  void SetUp() override {
    Course::SetUp();
    AddMarker("Start", {0, 0, -5}, "StartingGround");
  }

  // `position` is the middle of the box, so a plank at y -0.5 has its top at 0, and its far edge
  // lies 3 units past its z.
  SeeSaw& AddPlank(qv::Vec3 position) {
    qv::GameObject& object = AddBox("Plank", position, {10, 1, 6}, "Seesaw");
    qv::World::ConstructionScope scope(world);
    object.AddComponent<qv::PhysicsMover>();
    auto& plank = object.AddComponent<SeeSaw>();
    plank.maxRotationAnlge = 15;
    return plank;
  }

  template <typename Controller, typename Brain>
  Controller& AddSeeSawBot(qv::Vec3 position) {
    auto& bot = CharacterBuilder::BuildBot<Controller, Brain>(world, CharacterAnimatorController());
    bot.SetStartPosition(position);
    return bot;
  }
};

TEST_F(SeeSawBots, APlankCarriesTheBotStandingOnItsRightEndDown) {
  AddMarker("Far", {0, 0, 50}, "Destination");
  AddRegistry(Map::SeeSaw);
  SeeSaw& plank = AddPlank({0, -0.5f, 0});
  gameManager->waitingForStart = true;  // the brain holds the bot still
  auto& bot = AddSeeSawBot<SeeSawAIController, SeeSawAI>({4, 0.2f, 0});
  RunFor(0.2f);
  // A size of exactly one also catches a bot that the plank lists again on every step it stands
  // there.
  ASSERT_EQ(plank.DinosTransform.size(), 1u);
  EXPECT_TRUE(plank.DinosTransform.front() == &bot.transform());
  EXPECT_TRUE(bot.OnASeeSaww);
  EXPECT_TRUE(bot.currentStanding == &plank);
  const float startHeight = bot.Motor->TransientPosition().y;
  RunFor(1);
  // Euler angles run from 0 to 360, so a roll of -6 reads as 354. Below 355 and above 180 together
  // mean that the +x end is down by more than 5 degrees; a plank tipped the wrong way would read
  // as a small positive angle and fail the second check.
  EXPECT_LT(qv::EulerAngles(plank.transform().rotation()).z, 360 - 5.f);
  EXPECT_GT(qv::EulerAngles(plank.transform().rotation()).z, 180.f);
  // At 4 units from the axle a roll of about 6 degrees lowers the bot by about 0.4.
  EXPECT_LT(bot.Motor->TransientPosition().y, startHeight - 0.25f);
}

// A start position on a platform that ends at z = 5, and whether the bot may jump there. At 4.1 it
// has 0.9 units left and jumps; at 3.9 it has 1.1 left and does not.
struct EdgeCase {
  float z;
  bool jumps;
};

class SeeSawEdge : public SeeSawBots, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(SeeSawEdge, JumpsOnlyWithinOneUnitOfTheFarEdge) {
  AddMarker("Far", {0, 0, 50}, "Destination");
  AddRegistry(Map::SeeSaw);
  AddBox("Platform", {0, -0.5f, 0}, {10, 1, 10});  // far edge at z = 5
  // Held still, the bot keeps the distance to the edge that the table gives it; running, it would
  // close the 0.2 units between the two nearest cases in a moment.
  gameManager->waitingForStart = true;
  auto& bot = AddSeeSawBot<SeeSawAIController, SeeSawAI>({0, 0, GetParam().z});
  RunFor(0.1f);
  EXPECT_FLOAT_EQ(bot.boundZmax, 5);
  EXPECT_EQ(bot.ReadyToJump(), GetParam().jumps);
  EXPECT_EQ(bot.ReadyToJump(), GetParam().jumps);  // no one-shot request behind it
}

INSTANTIATE_TEST_SUITE_P(Table, SeeSawEdge,
                         ::testing::Values(EdgeCase{4.1f, true}, EdgeCase{3.9f, false}, EdgeCase{0, false}));

struct PlankContact {
  bool stable;
  bool counts;  // the bot rides the plank and measures from its far edge
};

class SeeSawPlankContact : public SeeSawBots, public ::testing::WithParamInterface<PlankContact> {};

TEST_P(SeeSawPlankContact, RidesAndMeasuresOnlyAPlankItStandsOn) {
  AddMarker("Far", {0, 0, 50}, "Destination");
  AddRegistry(Map::SeeSaw);
  // The plank is 20 units ahead of the bot and 30 below it, so no real contact can mix with the
  // one reported by hand below.
  SeeSaw& plank = AddPlank({0, -0.5f, 20});  // far edge at z = 23
  gameManager->waitingForStart = true;
  auto& bot = AddSeeSawBot<SeeSawAIController, SeeSawAI>({0, 30, 0});  // in the air, on nothing yet
  RunFor(0.05f);
  // With the bound still unset here, a value of 23 afterwards can only come from the reported hit.
  ASSERT_EQ(bot.boundZmax, SeeSawAIController::kUnsetBound);

  qv::HitStabilityReport report;
  report.isStable = GetParam().stable;
  // Both cases report the same point, on the plank's near edge at z = 17, and the same sideways
  // normal. Only isStable differs, so it alone decides whether the bot takes the bound and joins
  // the plank's list.
  bot.OnGroundHit(*plank.GetComponent<qv::Collider>(), {0, 0, -1}, {0, 0, 17}, report);
  EXPECT_EQ(bot.boundZmax, GetParam().counts ? 23 : SeeSawAIController::kUnsetBound);
  EXPECT_EQ(bot.OnASeeSaww, GetParam().counts);
  EXPECT_EQ(plank.DinosTransform.size(), GetParam().counts ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Contacts, SeeSawPlankContact,
                         ::testing::Values(PlankContact{true, true}, PlankContact{false, false}),
                         [](const auto& info) { return info.param.stable ? "Stable" : "Unstable"; });

// Knocked into the gap before the first checkpoint, a bot grazes the next piece's side on the way
// down and comes back on its spawn ground: measured from that piece, it would walk off unjumped,
// fall and come back, for the rest of the round.
TEST_F(SeeSawBots, AfterAFallThatGrazedTheNextPieceItJumpsOffItsSpawnGround) {
  AddMarker("Far", {0, 0.1f, 20}, "Destination");
  AddMarker("Finish", {0, 0.1f, 40}, "Destination");
  AddRegistry(Map::SeeSaw);
  AddBox("Spawn Ground", {0, -0.5f, 0}, {10, 1, 10}, "StartingGround");  // far edge at z = 5
  // The piece runs from z = 8 to 28, which leaves a gap of 3 units after the spawn ground. A bound
  // wrongly taken from it would be 28, far beyond the edge where the bot has to jump.
  qv::Collider& next = *AddBox("Next", {0, -0.5f, 18}, {10, 1, 20}).GetComponent<qv::Collider>();  // from z = 8
  auto& bot = AddSeeSawBot<SeeSawAIController, SeeSawAI>({0, 0, 0});
  RunFor(0.1f);
  ASSERT_FLOAT_EQ(bot.boundZmax, 5);

  bot.Motor->SetPosition({0, -1, 7});  // in the gap, falling
  RunFor(0.05f);
  qv::HitStabilityReport graze;  // the side of the next piece: nothing to stand on
  bot.OnGroundHit(next, {0, 0, -1}, {0, -0.8f, 8}, graze);
  // The bot was put at z = 7 and respawns at z = 0, so dropping to 1 or less shows that it came
  // back. The limit of 200 steps ends the wait if it never does, and the assertion below then
  // reports that.
  for (int step = 0; step < 200 && bot.Motor->TransientPosition().z > 1; ++step) world.Step(kFrame);
  ASSERT_LT(bot.Motor->TransientPosition().z, 1) << "no respawn";
  RunFor(0.1f);
  EXPECT_FLOAT_EQ(bot.boundZmax, 5);
  RunFor(1.5f);
  // Past z = 8 and still above -1, the bot has crossed the gap by jumping; one that walked off the
  // edge would be falling or back at its spawn.
  EXPECT_GT(bot.Motor->TransientPosition().z, 8);
  EXPECT_GT(bot.Motor->TransientPosition().y, -1);
}

// The course: three planks in a row, then the finish, each 10 wide.
class SeeSawStrategy : public SeeSawBots {
 protected:
  // Each mesh is centred on x = 2 and is 4 deep, so a piece covers x from -3 to 7 and z from 2
  // before to 2 after its position. The offset from x = 0 tells a target on the centre line from
  // one that merely keeps the bot's own x.
  std::vector<Destination> Course() {
    std::vector<Destination> course;
    for (float z : {10.f, 20.f, 30.f, 40.f}) {
      qv::World::ConstructionScope scope(world);
      qv::GameObject& object = world.CreateObject("Destination");
      object.transform().SetPosition({2, 0, z});
      auto& renderer = object.AddComponent<qv::MeshRenderer>();
      renderer.sharedMesh = meshes.Box({10, 1, 4});
      course.emplace_back(false, &renderer);
    }
    return course;
  }

  // A fixture member, so that it outlives Course(), whose renderers take their meshes from it.
  qv::MeshCache meshes;
};

TEST_F(SeeSawStrategy, AimsAtTheCentreLineOfEveryPlankAndAnywhereAcrossTheFinish) {
  SeeSawDestGetter strategy;
  std::vector<Destination> course = Course();
  // Both start outside the finish on the wrong side, so the first draw replaces them.
  float finishMin = 100;
  float finishMax = -100;
  for (int draw = 0; draw < 200; ++draw) {
    for (float z : {0.f, 10.f, 20.f}) {
      // The index goes in as 0 on each call and comes back as the chosen plank. From z = 10 that
      // is index 1, at z = 20, and the target lies within its depth, from 18 to 22.
      int index = 0;
      qv::Vec3 target = strategy.GetDestination(index, {0, 0, z}, course, 0.5f);
      EXPECT_NEAR(target.x, 2, 1e-4f);
      EXPECT_EQ(index, static_cast<int>(z / 10));
      EXPECT_GE(target.z, z + 8 - 1e-4f);
      EXPECT_LE(target.z, z + 12 + 1e-4f);
    }
    int index = 2;
    qv::Vec3 finish = strategy.GetDestination(index, {0, 0, 30}, course, 0.5f);
    EXPECT_EQ(index, 3);
    finishMin = std::min(finishMin, finish.x);
    finishMax = std::max(finishMax, finish.x);
  }
  EXPECT_GE(finishMin, -3);
  EXPECT_LE(finishMax, 7);
  // The range checks alone would pass if the bot aimed at the centre each time, so the draws must
  // also come within one unit of both sides. If they are spread evenly, 200 draws miss a given
  // side with a chance of 0.9 to the power 200, under one in a billion.
  EXPECT_LT(finishMin, -2);
  EXPECT_GT(finishMax, 6);
}

// The see-saw getter supports GetDestination, as the test above shows, while JumpClubDest refuses
// even that. The exception type is part of the check: a silent default target would fail here.
TEST_F(SeeSawStrategy, OnlyTheFirstOperationIsImplemented) {
  SeeSawDestGetter strategy;
  JumpClubDest jumpClub;
  std::vector<Destination> course = Course();
  int index = 0;
  qv::Vec3 x(0);
  EXPECT_THROW(strategy.GetClosestBackward(index, {0, 0, 0}, course, 0.5f), DestinationNotImplemented);
  EXPECT_THROW(strategy.GetBlock(index, x, {0, 0, 0}, course), DestinationNotImplemented);
  EXPECT_THROW(jumpClub.GetDestination(index, {0, 0, 0}, course, 0.5f), DestinationNotImplemented);
  EXPECT_THROW(jumpClub.GetClosestBackward(index, {0, 0, 0}, course, 0.5f), DestinationNotImplemented);
}

// Adds what the Jump Club tests share: ground that turns about the middle of the arena, and a bot
// whose brain is attached by hand.
class JumpClub : public SeeSawBots {
 protected:
  JumpGroundRotator& AddTurningGround(float speed) {
    qv::GameObject& object = AddBox("Ground", {0, -0.5f, 0}, {30, 1, 30});
    qv::World::ConstructionScope scope(world);
    auto& rotator = object.AddComponent<JumpGroundRotator>();
    rotator.rotationSpeed = speed;
    return rotator;
  }

  JumpClubAIController& AddJumpClubBot(qv::Vec3 position, int index) {
    // The builder's brain slot expects the emote holder of BaseAI; the Jump Club brain is added beside it.
    auto& bot = CharacterBuilder::BuildBot<JumpClubAIController, BaseAI>(world, CharacterAnimatorController());
    bot.transform().parent()->gameObject().AddComponent<JumpClubAI>();
    bot.SetIndex(index);
    bot.SetStartPosition(position);
    return bot;
  }
};

TEST_F(JumpClub, TheTurningGroundHoldsWhileStartingThenTurnsAtASteadySpeed) {
  AddRegistry(Map::JumpClub);
  JumpGroundRotator& ground = AddTurningGround(30);
  gameManager->waitingForStart = true;
  RunFor(2);
  EXPECT_NEAR(qv::Angle(ground.transform().rotation(), qv::kIdentity), 0, 1e-3f);
  gameManager->waitingForStart = false;
  std::vector<float> yaw;
  for (int second = 0; second < 3; ++second) {
    // Only the differences between later readings are compared, so a delay in the first second
    // does not count. Three seconds reach about 90 degrees, well short of the wrap at 360, and the
    // slack of 0.7 degrees is about 0.023 seconds of turning.
    RunFor(1);
    yaw.push_back(qv::EulerAngles(ground.transform().rotation()).y);
  }
  // Steady: the same 30 degrees every second, about the world up axis only.
  EXPECT_NEAR(yaw[1] - yaw[0], 30, 0.7f);
  EXPECT_NEAR(yaw[2] - yaw[1], 30, 0.7f);
  EXPECT_NEAR(qv::EulerAngles(ground.transform().rotation()).x, 0, 1e-3f);
  EXPECT_FLOAT_EQ(ground.m_EulerAngleVelocity.y, 30);
}

TEST_F(JumpClub, ABotThatIsNeverHitNeverMovesNorJumps) {
  AddRegistry(Map::JumpClub);
  AddBox("Ground", {0, -0.5f, 0}, {30, 1, 30});
  auto& bot = AddJumpClubBot({3, 0, 4}, 7);
  // The bot first settles on the ground, so that this small movement is not taken for walking.
  RunFor(0.5f);
  const qv::Vec3 settled = bot.Motor->TransientPosition();
  for (int second = 0; second < 5; ++second) {
    RunFor(1);
    EXPECT_FALSE(bot.ReadyToJump());
    EXPECT_FALSE(bot.motionState._jumpRequested);
  }
  EXPECT_NEAR(qv::Distance(bot.Motor->TransientPosition(), settled), 0, 1e-3f);
  EXPECT_EQ(bot.motionState._moveInputVector, qv::Vec3(0));
  EXPECT_THROW(bot.GetCurrentDirection(), std::logic_error);
}

TEST_F(JumpClub, ABotOnTheTurningGroundRidesAlong) {
  AddRegistry(Map::JumpClub);
  AddTurningGround(90);
  auto& bot = AddJumpClubBot({5, 0, 0}, 7);
  RunFor(1);
  const qv::Vec3 position = bot.Motor->TransientPosition();
  EXPECT_NEAR(std::hypot(position.x, position.z), 5, 0.3f);
  // A quarter turn at radius 5 brings z from 0 to about 5 in size. More than 3 needs a turn of at
  // least 37 degrees, in either direction, which a bot left behind by the ground would not make.
  EXPECT_GT(std::abs(position.z), 3);
}

TEST_F(JumpClub, ABarPushesTheBotAwayOnceInThreeSecondsAndKnocksItOver) {
  AddRegistry(Map::JumpClub);
  AddBox("Ground", {0, -0.5f, 0}, {30, 1, 30});
  auto& bar = *AddBox("Bar", {0, 0.5f, 0}, {1, 1, 1}, "Spinner").GetComponent<qv::Collider>();
  auto& bot = AddJumpClubBot({2, 0, 1}, 7);
  RunFor(0.1f);
  // Cleared so that the velocity read below comes from the reported hit alone. The bot stands
  // clear of the bar, so stepping the world brings no contact of its own.
  bot.motionState._internalVelocityAdd = qv::Vec3(0);
  const qv::Vec3 away = bot.Motor->TransientPosition() - bar.transform().position();
  bot.OnDiscreteCollisionDetected(bar);
  EXPECT_TRUE(bot.contact);
  // The push is ten times the offset from the bar's middle to the bot: about (2, -0.5, 1) gives
  // (20, -5, 10).
  EXPECT_NEAR(qv::Distance(bot.motionState._internalVelocityAdd, 10.f * away), 0, 1e-3f);
  // A second hit with no time passed must leave the sum as it is; adding again would double the
  // push.
  bot.OnDiscreteCollisionDetected(bar);
  EXPECT_NEAR(qv::Distance(bot.motionState._internalVelocityAdd, 10.f * away), 0, 1e-3f);
  EXPECT_TRUE(bot.IsColliderValidForCollisions(bar));
  EXPECT_TRUE(bot.fallDown);
}

TEST_F(JumpClub, ABotThatFallsIntoTheWaterIsReportedOnceAndRemoved) {
  AddRegistry(Map::JumpClub);
  RankManager* ranking = RankManager::Instance();
  world.Step(kFrame);  // its scene start resets the counts
  auto& bot = AddJumpClubBot({0, -110, 0}, 7);
  qv::GameObject& root = bot.transform().parent()->gameObject();
  // Index 7 given to the bot is also its place in DinoList, so the two must match.
  Properties& entry = PlayerDataManager::Instance()->DinoList[7];
  ASSERT_TRUE(entry.Alive);
  RunFor(3);
  // The root is switched off, not destroyed, so the reference taken before the fall can still be
  // read.
  EXPECT_FALSE(root.activeSelf());
  EXPECT_FALSE(entry.Alive);
  EXPECT_GT(bot.rank, 1);
  EXPECT_EQ(ranking->eliminatedCount, 1);
  // Another second passes with the bot already out; a report on every step below the water would
  // raise the count.
  RunFor(1);
  EXPECT_EQ(ranking->eliminatedCount, 1);
}

}  // namespace
}  // namespace quorvix::test
