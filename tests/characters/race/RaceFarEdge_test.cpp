#include "characters/race/Race2AIController.h"

#include <gtest/gtest.h>

#include "characters/CourseFixture.h"
#include "characters/race/Race2AI.h"
#include "characters/race/Race2DestGetter.h"

namespace quorvix::test {
namespace {

class Race2Bot : public Course {
 protected:
  void SetUp() override {
    Course::SetUp();
    AddMarker("Start", {0, 0, -5}, "StartingGround");
    AddMarker("Far", {0, 0, 50}, "Destination");
    AddMarker("Finish", {0, 0, 60}, "Destination");
    qv::World::ConstructionScope scope(world);
    qv::GameObject& registry = world.CreateObject("DestinationGetter");
    registry.AddComponent<Race2DestGetter>();
    registry.AddComponent<DestinationManager>().currentMap = Map::Race2;
  }

  Race2AIController& AddBot(qv::Vec3 position) {
    auto& bot = CharacterBuilder::BuildBot<Race2AIController, Race2AI>(world, CharacterAnimatorController());
    bot.SetStartPosition(position);
    return bot;
  }
};

struct GroundContact {
  bool stable;
  bool recordsTheEdge;
};

class Race2BotGroundContact : public Race2Bot, public ::testing::WithParamInterface<GroundContact> {};

TEST_P(Race2BotGroundContact, MeasuresTheFarEdgeOnlyFromGroundItCanStandOn) {
  qv::Collider& platform = *AddBox("Platform", {0, -0.5f, 20}, {10, 1, 10}).GetComponent<qv::Collider>();
  gameManager->waitingForStart = true;
  Race2AIController& bot = AddBot({0, 30, 0});  // in the air, no edge yet
  RunFor(0.05f);
  ASSERT_EQ(bot.boundZmax, RaceJumpRules::kUnsetBound);

  qv::HitStabilityReport report;
  report.isStable = GetParam().stable;
  bot.OnGroundHit(platform, {0, 0, -1}, {0, 0, 15}, report);
  EXPECT_EQ(bot.boundZmax, GetParam().recordsTheEdge ? 25 : RaceJumpRules::kUnsetBound);
}

INSTANTIATE_TEST_SUITE_P(Contacts, Race2BotGroundContact,
                         ::testing::Values(GroundContact{true, true}, GroundContact{false, false}),
                         [](const auto& info) { return info.param.stable ? "Stable" : "Unstable"; });

// The lip of the next platform, grazed on the way down, must not stand in for the checkpoint the
// bot comes back on: measured from it, the bot would walk off the checkpoint without jumping.
TEST_F(Race2Bot, AfterAFallThatGrazedAPlatformItMeasuresFromTheCheckpointItRespawnsOn) {
  qv::GameObject& checkpoint = AddMarker("Checkpoint", {0, 0, 0}, "CheckPoint");
  AddBox("Pad", {0, -0.5f, 0}, {10, 1, 10}, "CheckPoint", &checkpoint.transform());  // far edge at z = 5
  qv::Collider& next = *AddBox("Next", {0, -0.5f, 20}, {10, 1, 16}).GetComponent<qv::Collider>();
  gameManager->waitingForStart = true;
  Race2AIController& bot = AddBot({0, 0, 2});
  RunFor(0.2f);
  ASSERT_TRUE(bot.IsOnCheckPoint());
  ASSERT_FLOAT_EQ(bot.boundZmax, 5);

  bot.Motor->SetPosition({0, 3, 10});
  RunFor(0.05f);
  qv::HitStabilityReport graze;  // the lip's side: no ground to stand on
  bot.OnGroundHit(next, {0, 0, -1}, {0, 0, 12}, graze);
  bot.Motor->SetPosition({0, -20, 10});
  RunFor(1);

  EXPECT_TRUE(bot.IsOnCheckPoint());
  EXPECT_FLOAT_EQ(bot.boundZmax, 5);
}

}  // namespace
}  // namespace quorvix::test
