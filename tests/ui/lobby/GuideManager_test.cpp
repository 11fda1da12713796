/*
 * Checks when a round's guide opens, when its camera hint is part of it and when it closes by
 * itself. RoundStarts builds the guide over a hidden container, and a test that needs another
 * preference or camera switch sets it beforehand, so that the guide starts with it.
 */
#include "ui/lobby/GuideManager.h"

#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "ui/UiFixture.h"
#include "ui/lobby/Settings.h"

namespace quorvix::testing {
namespace {

class GuideManagerTest : public UiFixture {
 protected:
  // The switch is static and outlives the fixture, so it is put back for later tests in the same
  // process.
  ~GuideManagerTest() override { Settings::CanRotateCamera = true; }

  GuideManager& RoundStarts() {
    qv::World::ConstructionScope scope(world);
    GuideManager& guide = world.CreateObject("Guide").AddComponent<GuideManager>();
    container = &world.CreateObject("Container");
    container->SetActive(false);
    look = &world.CreateObject("Look", &container->transform());
    guide.goContainer = container;
    guide.goGuideRotateCam = look;
    return guide;
  }

  qv::GameObject* container = nullptr;
  qv::GameObject* look = nullptr;
};

TEST_F(GuideManagerTest, ShowsUntilRoundTwoWasReachedAndHidesAfterFiveSeconds) {
  RoundStarts();
  Step();
  EXPECT_TRUE(container->activeSelf());
  EXPECT_TRUE(look->activeSelf());
  // Looking 0.1 s before and after the limit spares the test from depending on the exact frame.
  Seconds(GuideManager::kShowSeconds - 0.1);
  EXPECT_TRUE(container->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(container->activeSelf());
}

TEST_F(GuideManagerTest, TheCameraHintOnlyWhileTheCameraTurns) {
  Settings::CanRotateCamera = false;
  RoundStarts();
  Step();
  EXPECT_TRUE(container->activeSelf());
  EXPECT_FALSE(look->activeSelf());
}

TEST_F(GuideManagerTest, NothingOnceThePlayerHasGoneOnToRoundTwo) {
  PlayerPrefX::SetBool(KeyGame::IS_COMPLETE_GUIDE, true);
  RoundStarts();
  Step();
  EXPECT_FALSE(container->activeSelf());
}

}  // namespace
}  // namespace quorvix::testing
