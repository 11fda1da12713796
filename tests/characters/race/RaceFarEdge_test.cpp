// The far edge that times the gap jump, as every race bot measures it.
#include <string>

#include <gtest/gtest.h>

#include "characters/CourseFixture.h"
#include "characters/race/RaceBotPrefab.h"
#include "characters/race/RaceBots.h"

namespace quorvix::test {
namespace {

template <typename ControllerT, typename BrainT, typename DestGetterT, Map kMap>
struct Race {
  using Controller = ControllerT;
  using Brain = BrainT;
  using DestGetter = DestGetterT;
  static constexpr Map map = kMap;
};

template <typename R>
class RaceFarEdge : public Course {
 protected:
  void SetUp() override {
    Course::SetUp();
    AddMarker("Start", {0, 0, -5}, "StartingGround");
    AddMarker("Far", {0, 0, 50}, "Destination");
    AddMarker("Finish", {0, 0, 60}, "Destination");
    qv::World::ConstructionScope scope(world);
    qv::GameObject& registry = world.CreateObject("DestinationGetter");
    registry.AddComponent<typename R::DestGetter>();
    registry.AddComponent<DestinationManager>().currentMap = R::map;
  }

  typename R::Controller& AddBot(qv::Vec3 position) {
    auto& bot =
        CharacterBuilder::BuildBot<typename R::Controller, typename R::Brain>(world, CharacterAnimatorController());
    TakeJumpRulesFromPrefab(bot);
    bot.SetStartPosition(position);
    return bot;
  }
};

using Races = ::testing::Types<Race<Race1AIController, Race1AI, Race1DestGetter, Map::Race1>,
                               Race<Race2AIController, Race2AI, Race2DestGetter, Map::Race2>,
                               Race<Race3AIController, Race3AI, Race3DestGetter, Map::Race3>,
                               Race<Race4AIController, Race4AI, Race4DestGetter, Map::Race4>>;

// In the order of Races.
class RaceName {
 public:
  template <typename>
  static std::string GetName(int index) {
    return "Race" + std::to_string(index + 1);
  }
};

TYPED_TEST_SUITE(RaceFarEdge, Races, RaceName);

TYPED_TEST(RaceFarEdge, IsMeasuredOnlyFromGroundTheBotCanStandOn) {
  qv::Collider& platform = *this->AddBox("Platform", {0, -0.5f, 20}, {10, 1, 10}).template GetComponent<qv::Collider>();
  this->gameManager->waitingForStart = true;
  auto& bot = this->AddBot({0, 30, 0});  // in the air, no edge yet
  this->RunFor(0.05f);
  ASSERT_EQ(bot.boundZmax, RaceJumpRules::kUnsetBound);

  qv::HitStabilityReport graze;
  bot.OnGroundHit(platform, {0, 0, -1}, {0, 0, 15}, graze);
  EXPECT_EQ(bot.boundZmax, RaceJumpRules::kUnsetBound);
  qv::HitStabilityReport standing;
  standing.isStable = true;
  bot.OnGroundHit(platform, {0, 1, 0}, {0, 0, 15}, standing);
  EXPECT_EQ(bot.boundZmax, 25);
}

// The lip of the next platform, grazed on the way down, must not stand in for the checkpoint the
// bot comes back on: measured from it, the bot would walk off the checkpoint without jumping.
TYPED_TEST(RaceFarEdge, AfterAFallThatGrazedAPlatformItIsMeasuredFromTheCheckpointTheBotRespawnsOn) {
  qv::GameObject& checkpoint = this->AddMarker("Checkpoint", {0, 0, 0}, "CheckPoint");
  this->AddBox("Pad", {0, -0.5f, 0}, {10, 1, 10}, "CheckPoint", &checkpoint.transform());  // far edge at z = 5
  qv::Collider& next = *this->AddBox("Next", {0, -0.5f, 20}, {10, 1, 16}).template GetComponent<qv::Collider>();
  this->gameManager->waitingForStart = true;
  auto& bot = this->AddBot({0, 0, 2});
  this->RunFor(0.2f);
  ASSERT_TRUE(bot.IsOnCheckPoint());
  ASSERT_FLOAT_EQ(bot.boundZmax, 5);

  bot.Motor->SetPosition({0, 3, 10});
  this->RunFor(0.05f);
  qv::HitStabilityReport graze;  // the lip's side: no ground to stand on
  bot.OnGroundHit(next, {0, 0, -1}, {0, 0, 12}, graze);
  bot.Motor->SetPosition({0, -20, 10});
  this->RunFor(1);

  EXPECT_TRUE(bot.IsOnCheckPoint());
  EXPECT_FLOAT_EQ(bot.boundZmax, 5);
}

}  // namespace
}  // namespace quorvix::test
