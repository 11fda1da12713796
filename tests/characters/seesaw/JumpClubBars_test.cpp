#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/CourseFixture.h"
#include "characters/seesaw/JumpClubAI.h"
#include "characters/seesaw/JumpClubAIController.h"
#include "characters/seesaw/JumpGroundRotator.h"
#include "platform/physics/Rigidbody.h"

namespace quorvix::test {
namespace {

struct SweepCase {
  std::string name;
  float height;          // of the bar's middle above the ground
  bool carriesTheBot;    // a bar at the feet sweeps the bot along; one at head height passes over it
};

// A Jump Club bot in the way of a bar that turns about the world up axis, as the arena's bars do.
class JumpClubBar : public Course, public ::testing::WithParamInterface<SweepCase> {
 protected:
  static constexpr float kDegreesPerSecond = 90;
  static constexpr float kBotDistance = 18;

  void SetUp() override {
    Course::SetUp();
    AddRegistry(Map::JumpClub);
    AddBox("Ground", {0, -0.5f, 0}, {80, 1, 80});
  }

  // The bar reaches from 12 to 24 out along its own x axis, which starts along the world's.
  void AddBar(float height) {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& pivot = world.CreateObject("Bar Pivot");
    pivot.transform().SetPosition({0, height, 0});
    pivot.AddComponent<JumpGroundRotator>().rotationSpeed = kDegreesPerSecond;
    qv::GameObject& arm = world.CreateObject("Arm", &pivot.transform());
    arm.SetTag("Spinner");
    auto& body = arm.AddComponent<qv::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& collider = arm.AddComponent<qv::BoxCollider>();
    collider.center = {18, 0, 0};
    collider.size = {12, 0.5f, 0.5f};
  }

  JumpClubAIController& AddBot(qv::Vec3 position) {
    auto& bot = CharacterBuilder::BuildBot<JumpClubAIController, BaseAI>(world, CharacterAnimatorController());
    bot.transform().parent()->gameObject().AddComponent<JumpClubAI>();
    bot.motion.StableMovementSharpness = 100;  // as the arena's bots
    bot.SetIndex(7);
    bot.SetStartPosition(position);
    return bot;
  }

  static float Bearing(qv::Vec3 position) { return std::atan2(position.z, position.x) * qv::kRadToDeg; }
};

TEST_P(JumpClubBar, KnocksTheBotOverAndPushesItOut) {
  AddBar(GetParam().height);
  // A quarter turn ahead: positive turns take the x axis towards -z.
  JumpClubAIController& bot = AddBot({0, 0, -kBotDistance});
  RunFor(0.5f);
  const float startBearing = Bearing(bot.Motor->TransientPosition());
  bool knocked = false;
  for (float t = 0; t < 1.2f; t += kFrame) {
    world.Step(kFrame);
    knocked = knocked || bot.fallDown;
  }
  const qv::Vec3 position = bot.Motor->TransientPosition();
  EXPECT_TRUE(knocked);
  EXPECT_GT(std::hypot(position.x, position.z), kBotDistance + 1);
  EXPECT_GT(position.y, -0.1f) << "still on the ground";
  const float turned = std::abs(qv::DeltaAngle(startBearing, Bearing(position)));
  if (GetParam().carriesTheBot) {
    EXPECT_GT(turned, 30);
  } else {
    EXPECT_LT(turned, 10);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, JumpClubBar,
                         ::testing::Values(SweepCase{"AtTheFeet", 0.22f, true}, SweepCase{"AtHeadHeight", 2.1f, false}),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quorvix::test
