// Every character that stands on a see-saw plank, besides the see-saw bot, tells the plank.
#include <string>

#include <gtest/gtest.h>

#include "characters/CharacterController.h"
#include "characters/CourseFixture.h"
#include "characters/ExamplePlayer.h"
#include "characters/race/RaceBots.h"
#include "characters/obstacles/SeeSaw.h"
#include "platform/physics/PhysicsMover.h"

namespace quorvix::test {
namespace {

enum class Rider { Race1Bot, Player };

// A plank 10 wide (x) with its top at y = 0 over the void, and a pad to come back to at z = -10.
class SeeSawRiders : public Course, public ::testing::WithParamInterface<Rider> {
 protected:
  void SetUp() override {
    Course::SetUp();
    AddMarker("Start", {0, 0, -10}, "StartingGround");
    AddMarker("Far", {0, 0, 50}, "Destination");
    AddMarker("Finish", {0, 0, 60}, "Destination");
    AddRegistry(Map::Race1);
    AddBox("Pad", {0, -0.5f, -10}, {6, 1, 6});
    qv::GameObject& object = AddBox("Plank", {0, -0.5f, 0}, {10, 1, 6}, "Seesaw");
    qv::World::ConstructionScope scope(world);
    object.AddComponent<qv::PhysicsMover>();
    plank = &object.AddComponent<SeeSaw>();
    plank->maxRotationAnlge = 15;
  }

  // The rider at `position`, coming back to the pad after a fall. The bot's brain holds it still
  // through the round's starting phase; the player stands still without input, and the plank hears
  // of the player only once the round runs.
  qv::MotorDriver& AddRider(qv::Vec3 position) {
    gameManager->waitingForStart = GetParam() == Rider::Race1Bot;
    if (GetParam() == Rider::Race1Bot) {
      bot = &CharacterBuilder::BuildBot<Race1AIController, Race1AI>(world, CharacterAnimatorController());
      bot->SetStartPosition(position);
      bot->originPos = {0, 0, -10};
      return *bot->Motor;
    }
    player = CharacterBuilder::BuildPlayer(world, CharacterAnimatorController()).Character.Get();
    player->SetStartPosition(position);
    player->originPos = {0, 0, -10};
    return *player->Motor;
  }

  void Jump() {
    if (bot) {
      AICharacterInputs inputs;
      inputs.StartJump = true;
      bot->SetInputs(inputs);
    } else {
      PlayerCharacterInputs inputs;
      inputs.JumpDown = true;
      player->SetInputs(inputs);
    }
  }

  // As a bounce pad knocks a character away.
  void Knock(qv::MotorDriver& rider, qv::Vec3 velocity) {
    rider.ForceUnground(0.1f);
    if (bot) {
      bot->AddVelocity(velocity);
    } else {
      player->AddVelocity(velocity);
    }
  }

  int TimesListed(const qv::MotorDriver& rider) const {
    int listed = 0;
    for (const qv::Ref<qv::Transform>& character : plank->DinosTransform) listed += character == &rider.transform();
    return listed;
  }

  // Signed roll: negative when the +x end is down.
  float Tilt() const {
    const float roll = qv::EulerAngles(plank->transform().rotation()).z;
    return roll > 180 ? roll - 360 : roll;
  }

  SeeSaw* plank = nullptr;
  Race1AIController* bot = nullptr;
  CharacterController* player = nullptr;
};

TEST_P(SeeSawRiders, TiltTheirPlankDownOnTheSideTheyStandOn) {
  qv::MotorDriver& rider = AddRider({4, 0.2f, 0});
  RunFor(0.2f);
  ASSERT_EQ(TimesListed(rider), 1);
  const float startHeight = rider.TransientPosition().y;
  RunFor(1);
  EXPECT_LT(Tilt(), -5);
  // At 4 units from the axle a roll of about 6 degrees lowers the rider by about 0.4.
  EXPECT_LT(rider.TransientPosition().y, startHeight - 0.25f);
}

TEST_P(SeeSawRiders, AreCountedOnceWhileOnThePlankAndNotInTheAir) {
  qv::MotorDriver& rider = AddRider({2, 0.2f, 0});
  RunFor(0.2f);
  ASSERT_EQ(TimesListed(rider), 1);
  Jump();
  RunFor(0.2f);
  EXPECT_FALSE(rider.GroundingStatus().foundAnyGround);
  EXPECT_EQ(TimesListed(rider), 0);
  RunFor(1);
  ASSERT_TRUE(rider.GroundingStatus().isStableOnGround);
  EXPECT_EQ(TimesListed(rider), 1);
}

// Grazing the plank's edge on the way down is not standing on it: counted, the rider would weigh
// on the plank from wherever it respawns until it next left stable ground.
TEST_P(SeeSawRiders, AreNotCountedAfterFallingOffAndRespawning) {
  qv::MotorDriver& rider = AddRider({4, 0.2f, 0});
  RunFor(0.5f);
  ASSERT_EQ(TimesListed(rider), 1);
  ASSERT_LT(Tilt(), -1.5f);
  Knock(rider, {12, 4, 0});
  RunFor(0.3f);
  ASSERT_EQ(TimesListed(rider), 0);
  qv::HitStabilityReport graze;
  qv::Collider& edge = *plank->GetComponent<qv::Collider>();
  if (bot) {
    bot->OnGroundHit(edge, {1, 0, 0}, {5, 0, 0}, graze);
  } else {
    player->OnGroundHit(edge, {1, 0, 0}, {5, 0, 0}, graze);
  }
  RunFor(3);
  ASSERT_TRUE(rider.GroundingStatus().isStableOnGround);
  ASSERT_LT(rider.TransientPosition().z, -5);
  EXPECT_EQ(TimesListed(rider), 0);
  EXPECT_NEAR(Tilt(), 0, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Characters, SeeSawRiders, ::testing::Values(Rider::Race1Bot, Rider::Player),
                         [](const auto& info) { return info.param == Rider::Race1Bot ? "Race1Bot" : "Player"; });

}  // namespace
}  // namespace quorvix::test
