#include "platform/services/ads/LocalAdMediation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

class LocalAdMediationTest : public ::testing::Test {
 protected:
  LocalAdMediationTest() {
    mediation.Init("key");
    // The callbacks are told apart by position alone: opened, clicked, closed, rewarded, failed.
    // Swapping two of the same signature would still compile.
    mediation.SetRewardedVideoListener({
        [this] { calls.push_back("opened"); },
        [this] { calls.push_back("clicked"); },
        [this] { calls.push_back("closed"); },
        [this] { calls.push_back("rewarded"); },
        [this](int code) { calls.push_back("failed " + std::to_string(code)); },
    });
    mediation.SetImpressionListener([this](const AdImpressionData& data) { impressions.push_back(data); });
  }

  // Frames of 1/16 s add up exactly.
  static constexpr float kFrame = 0.0625f;
  // Adding 0.5 before the cast rounds to the nearest whole frame: 4.875 s becomes 78 frames.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) mediation.Advance(kFrame);
  }

  LocalAdMediation mediation;
  std::vector<std::string> calls;
  std::vector<AdImpressionData> impressions;
};

TEST_F(LocalAdMediationTest, OutcomeNamesRoundTrip) {
  for (AdOutcome outcome : {AdOutcome::Complete, AdOutcome::Skip, AdOutcome::Unavailable, AdOutcome::Fail}) {
    AdOutcome parsed = AdOutcome::Complete;
    ASSERT_TRUE(ParseAdOutcome(AdOutcomeName(outcome), parsed));
    EXPECT_EQ(parsed, outcome);
  }
  // A failed parse must leave the output as it was. Names are matched exactly, so the enumerator's
  // own spelling "Complete" is refused.
  AdOutcome untouched = AdOutcome::Skip;
  EXPECT_FALSE(ParseAdOutcome("Complete", untouched));
  EXPECT_FALSE(ParseAdOutcome("", untouched));
  EXPECT_EQ(untouched, AdOutcome::Skip);
}

TEST_F(LocalAdMediationTest, NotReadyBeforeInitOrWhenUnavailable) {
  LocalAdMediation fresh;
  EXPECT_FALSE(fresh.IsRewardedVideoAvailable());
  fresh.Init("");
  EXPECT_FALSE(fresh.IsRewardedVideoAvailable());
  EXPECT_TRUE(mediation.IsRewardedVideoAvailable());
  mediation.Settings().outcome = AdOutcome::Unavailable;
  EXPECT_FALSE(mediation.IsRewardedVideoAvailable());
}

TEST_F(LocalAdMediationTest, CompletedVideoRewardsBeforeClosing) {
  mediation.ShowRewardedVideo();
  // Showing only makes a request; the callbacks start with the next Advance.
  EXPECT_TRUE(calls.empty());
  mediation.Advance(kFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"opened"}));
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0].mediationPlatform, "local");
  EXPECT_TRUE(mediation.IsShowing());
  EXPECT_FALSE(mediation.IsRewardedVideoAvailable());
  // The opening frame uses up none of the 5 s, so 4.875 s more leaves exactly 0.125 s.
  Run(4.875f);
  EXPECT_TRUE(mediation.IsShowing());
  EXPECT_EQ(mediation.SecondsLeft(), 0.125f);
  Run(0.125f);
  EXPECT_FALSE(mediation.IsShowing());
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "rewarded", "closed"}));
  EXPECT_TRUE(mediation.IsRewardedVideoAvailable());
}

TEST_F(LocalAdMediationTest, LateRewardArrivesAfterTheClose) {
  // The delay falls between two frame ends: after 2 frames (0.125 s) the reward is not yet due,
  // after 3 (0.1875 s) it is.
  mediation.Settings().rewardDelaySeconds = 0.15f;
  mediation.ShowRewardedVideo();
  mediation.Advance(kFrame);
  Run(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "closed"}));
  Run(0.125f);
  EXPECT_EQ(calls.size(), 2u);
  Run(0.0625f);
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "closed", "rewarded"}));
}

TEST_F(LocalAdMediationTest, SkippedVideoClosesWhenAllowedWithoutReward) {
  mediation.Settings().outcome = AdOutcome::Skip;
  mediation.ShowRewardedVideo();
  mediation.Advance(kFrame);
  // Skipping becomes possible at 2 s, so 31 frames keep the video up and the 32nd closes it.
  Run(1.9375f);
  EXPECT_TRUE(mediation.IsShowing());
  Run(0.0625f);
  EXPECT_FALSE(mediation.IsShowing());
  // The extra time would bring out a reward that was merely late.
  Run(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(LocalAdMediationTest, FailedShowReportsTheErrorOnly) {
  mediation.Settings().outcome = AdOutcome::Fail;
  // A show that is going to fail still looks available beforehand; the error appears only after
  // the request.
  EXPECT_TRUE(mediation.IsRewardedVideoAvailable());
  mediation.ShowRewardedVideo();
  Run(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"failed 509"}));
  EXPECT_TRUE(impressions.empty());
}

TEST_F(LocalAdMediationTest, ViewerClosesOnlyOnceAllowed) {
  mediation.Settings().autoClose = false;
  mediation.ShowRewardedVideo();
  mediation.Advance(kFrame);
  Run(1.5f);
  EXPECT_FALSE(mediation.CloseAllowed());
  // At 1.5 s a refused Close returns false and must not report "closed" either.
  EXPECT_FALSE(mediation.Close());
  mediation.Click();
  Run(1.0f);
  EXPECT_TRUE(mediation.CloseAllowed());
  EXPECT_TRUE(mediation.Close());
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "clicked", "closed"}));
}

TEST_F(LocalAdMediationTest, ViewerWatchingToTheEndIsRewardedOnClose) {
  mediation.Settings().autoClose = false;
  mediation.ShowRewardedVideo();
  mediation.Advance(kFrame);
  // Running 3 s past the end shows that the time left stops at 0 and that the video waits for the
  // viewer.
  Run(8);
  EXPECT_TRUE(mediation.IsShowing());
  EXPECT_EQ(mediation.SecondsLeft(), 0);
  EXPECT_TRUE(mediation.Close());
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "rewarded", "closed"}));
}

TEST_F(LocalAdMediationTest, PauseHoldsTheVideo) {
  mediation.ShowRewardedVideo();
  mediation.Advance(kFrame);
  mediation.OnApplicationPause(true);
  // If paused frames counted, the 5 s video would be over well within these 20 s.
  Run(20);
  EXPECT_TRUE(mediation.IsShowing());
  mediation.OnApplicationPause(false);
  Run(5);
  EXPECT_FALSE(mediation.IsShowing());
}

TEST_F(LocalAdMediationTest, SecondShowWhileOnScreenIsIgnored) {
  mediation.ShowRewardedVideo();
  mediation.Advance(kFrame);
  // A restart would add a second "opened" to the list or push "closed" beyond the next 5 s.
  mediation.ShowRewardedVideo();
  Run(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "rewarded", "closed"}));
}

}  // namespace
}  // namespace qv
