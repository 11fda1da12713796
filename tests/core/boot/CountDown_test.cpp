/*
 * Runs the matchmaking count in a world stepped at fixed frames and records each text it shows.
 * The static ScenesManager::sceneToLoad selects the total, so it is set before the screen is
 * created. After the count, entry into the loaded scene depends on the connection status.
 */
#include "core/CountDown.h"

#include <gtest/gtest.h>

#include "BootFixture.h"
#include "core/ScenesManager.h"
#include "core/NetworkChecking.h"
#include "platform/ui/Text.h"

namespace quorvix {
namespace {

class CountDownTest : public testing::BootFixture {
 protected:
  // The root stays inactive until the texts and captions are assigned, so the component does not
  // start with empty references.
  CountDown& CreateScreen() {
    qv::GameObject& root = world.CreateObject("Matchmaking");
    root.SetActive(false);
    auto& countDown = root.AddComponent<CountDown>();
    countDown.txtNumbers = &world.CreateObject("Numbers", &root.transform()).AddComponent<qv::Text>();
    countDown.goTextMatching = &world.CreateObject("Matching", &root.transform());
    countDown.goTextStarting = &world.CreateObject("Starting", &root.transform());
    countDown.goTextStarting->SetActive(false);
    root.SetActive(true);
    return countDown;
  }

  // Collects only changed texts, until the matching caption is hidden. The limit of 30 is world
  // time, not time since the call, and keeps a stuck count from looping forever.
  std::vector<std::string> Labels(CountDown& countDown) {
    std::vector<std::string> labels;
    while (countDown.goTextMatching->activeSelf() && world.time().time < 30) {
      world.Step(kFrame);
      if (labels.empty() || labels.back() != countDown.txtNumbers->text) labels.push_back(countDown.txtNumbers->text);
    }
    return labels;
  }
};

TEST_F(CountDownTest, FortyPlayerSceneCountsFromSevenToThirteenUpToForty) {
  ScenesManager::sceneToLoad = 7;
  auto& countDown = CreateScreen();
  std::vector<std::string> labels = Labels(countDown);
  ASSERT_GE(labels.size(), 3u);
  // stoi stops at the slash, so "9/40" reads as 9. The size check above guards this access to the
  // first label.
  int first = std::stoi(labels[0]);
  EXPECT_GE(first, 7);
  EXPECT_LE(first, 13);
  EXPECT_EQ(labels[0].substr(labels[0].find('/')), "/40");
  EXPECT_EQ(labels.back(), "40/40") << "the full count stays up under the starting caption";
  EXPECT_TRUE(countDown.goTextStarting->activeSelf());
}

TEST_F(CountDownTest, OtherScenesCountFromFourteenToTwentyOneUpToFifty) {
  ScenesManager::sceneToLoad = 2;
  auto& countDown = CreateScreen();
  std::vector<std::string> labels = Labels(countDown);
  ASSERT_GE(labels.size(), 3u);
  int first = std::stoi(labels[0]);
  EXPECT_GE(first, 14);
  EXPECT_LE(first, 21);
  EXPECT_EQ(labels.back(), "50/50");
}

TEST_F(CountDownTest, RoundIsLetInOnlyWhenOnline) {
  ScenesManager::sceneToLoad = 2;
  NetworkChecking::internetStatus = false;
  auto& countDown = CreateScreen();
  // The labels are dropped; the call only plays the count to its end, so that the missing
  // connection is all that holds the round back.
  Labels(countDown);
  StepSeconds(5);
  EXPECT_NE(world.scenes().activeScene().name, "Round");
  // The status is static and outlives the test, so turning it on again also restores it for later
  // tests.
  NetworkChecking::internetStatus = true;
  // Scene 2 of the fixture's source is "Round". StepUntil returns -1 when it is not entered within
  // 20 seconds, which fails the check below.
  double entered = StepUntil([&] { return world.scenes().activeScene().name == "Round"; });
  EXPECT_GT(entered, 0);
}

}  // namespace
}  // namespace quorvix
