/*
 * Drives AdsManager through rewarded videos on simulated frames and checks which callback runs,
 * which analytics events are written, what is toasted and whether the loading screen is up. A test
 * sets the provider's outcome, creates the service and, where it matters, the screen, asks for a
 * video and steps the world with Run. Callbacks leave a word in `outcomes` and events are read
 * back from the analytics file, so both their order and their number can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"

namespace quorvix::testing {
namespace {

using TelvaneEventTracker::AdsSource;
using TelvaneEventTracker::AdsType;

class AdsManagerTest : public AdsFixture {
 protected:
  // Several tests leave withLoadingScreen on without creating a screen, so the service also has to
  // work when there is none.
  void ShowRevive(AdsManager& ads, bool withLoadingScreen = true) {
    ads.ShowRewarded([this] { outcomes.push_back("completed"); }, [this] { outcomes.push_back("skipped"); },
                     [this] { outcomes.push_back("not available"); }, AdsType::Revive, AdsSource::InGame,
                     withLoadingScreen);
  }

  std::vector<std::string> outcomes;
};

// When the network reports the reward after the close decides between completed and skipped.
struct RewardTiming {
  float rewardDelay;
  const char* outcome;
  const char* lastEvent;
};

class RewardTimingTest : public AdsManagerTest, public ::testing::WithParamInterface<RewardTiming> {};

TEST_P(RewardTimingTest, RewardAfterTheCloseCountsWithinTwoSeconds) {
  provider->rewardDelaySeconds = GetParam().rewardDelay;
  AdsManager& ads = CreateAds();
  ShowRevive(ads, false);
  Run(5.1f);  // the video plays and closes
  // Even a reward with no delay is not passed on at the close itself; the service settles the
  // result in a later check.
  EXPECT_TRUE(outcomes.empty());
  // Three more seconds outlast the two-second window, so the late reward of 2.1 s has been settled
  // as well.
  Run(3);
  EXPECT_EQ(outcomes, (std::vector<std::string>{GetParam().outcome}));
  EXPECT_EQ(EventNames().back(), GetParam().lastEvent);
}

// The delays 1.85 s and 2.1 s lie on either side of the two-second limit.
INSTANTIATE_TEST_SUITE_P(Delays, RewardTimingTest,
                         ::testing::Values(RewardTiming{0, "completed", "rewarded_complete"},
                                           RewardTiming{0.15f, "completed", "rewarded_complete"},
                                           RewardTiming{1.85f, "completed", "rewarded_complete"},
                                           RewardTiming{2.1f, "skipped", "rewarded_skip"}));

TEST_F(AdsManagerTest, CompletedVideoLogsEachStepInOrder) {
  AdsManager& ads = CreateAds();
  ShowRevive(ads);
  Run(6);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"completed"}));
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"rewarded_click_to_show", "rewarded_show", "ad_impression",
                                                    "rewarded_complete"}));
}

TEST_F(AdsManagerTest, SkippedVideoRunsTheSkippedCallbackOnly) {
  provider->outcome = qv::AdOutcome::Skip;
  AdsManager& ads = CreateAds();
  ShowRevive(ads);
  // Runs well past the end of the video, so that a second callback arriving late would show up in
  // `outcomes`.
  Run(10);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"skipped"}));
  EXPECT_EQ(EventNames().back(), "rewarded_skip");
  EXPECT_TRUE(toasts.shown.empty());
}

TEST_F(AdsManagerTest, GameTimeStoppedDoesNotHoldTheVideoOrTheCheck) {
  AdsManager& ads = CreateAds();
  // Run still steps frames, but scaled time stands still: a wait on game time would never end and
  // `outcomes` would stay empty.
  qv::Time::SetTimeScale(0);
  ShowRevive(ads);
  Run(6);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"completed"}));
}

TEST_F(AdsManagerTest, UnavailableVideoToastsAndCallsNotAvailableAtOnce) {
  provider->outcome = qv::AdOutcome::Unavailable;
  AdsManager& ads = CreateAds();
  WaitLoadingAdsScreen& screen = CreateLoadingScreen();
  ShowRevive(ads);
  // No frame has run since the request, so the callback, the toast and both events must have come
  // from within the call itself.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"not available"}));
  EXPECT_EQ(toasts.shown, (std::vector<std::string>{"No video is ready right now. Try again in a moment!"}));
  EXPECT_FALSE(screen.IsShowing());
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"rewarded_click_to_show", "rewarded_show_fail"}));
  // Later frames must not bring a second callback.
  Run(10);
  EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(AdsManagerTest, OfflineToastBreaksTheConnectionMessage) {
  SetOnline(false);
  AdsManager& ads = CreateAds();
  ShowRevive(ads);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"not available"}));
  // The text comes from the shipped English table, and the break in it has to arrive as a real
  // newline.
  EXPECT_EQ(toasts.shown,
            (std::vector<std::string>{"No connection available.\nCheck your network and try again."}));
}

TEST_F(AdsManagerTest, RewardsSwitchedOffSkipTheFailureEvent) {
  ConfigData config = DefaultConfig();
  config.Set("enable_reward", false);
  AdsManager& ads = CreateAds(config);
  ShowRevive(ads);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"not available"}));
  // The click is still logged and the player still gets a toast; compared with an unavailable
  // video, just rewarded_show_fail is absent.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"rewarded_click_to_show"}));
  EXPECT_EQ(toasts.shown.size(), 1u);
}

TEST_F(AdsManagerTest, ShowFailureLeavesTheCallerWaitingBehindTheLoadingScreen) {
  provider->outcome = qv::AdOutcome::Fail;
  AdsManager& ads = CreateAds();
  WaitLoadingAdsScreen& screen = CreateLoadingScreen();
  ShowRevive(ads);
  Run(6);
  // A video that was available but failed to show differs from an unavailable one: neither a
  // callback nor a toast follows, though the failure event is the same.
  EXPECT_TRUE(outcomes.empty());
  EXPECT_TRUE(toasts.shown.empty());
  EXPECT_TRUE(screen.IsShowing());
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"rewarded_click_to_show", "rewarded_show_fail"}));
  // Brings the time to 6 + 1.1 = 7.1 s, just past the seven seconds after which the screen offers
  // its close button, here the player's way out.
  Run(1.1f);
  ASSERT_TRUE(screen.btnClose->gameObject().activeSelf());
  screen.btnClose->onClick.Invoke();
  EXPECT_FALSE(screen.IsShowing());
}

TEST_F(AdsManagerTest, LoadingScreenCoversTheVideoAndClosesAfterTheCallersAction) {
  AdsManager& ads = CreateAds();
  WaitLoadingAdsScreen& screen = CreateLoadingScreen();
  bool coveredDuringCallback = false;
  // The flag is sampled inside the callback because the screen is closed again by the time Run
  // returns. True here and hidden afterwards proves the order: the caller's action first, then the
  // close.
  ads.ShowRewarded([&] { coveredDuringCallback = screen.IsShowing(); }, nullptr, nullptr, AdsType::Gold,
                   AdsSource::Lobby, true);
  EXPECT_TRUE(screen.IsShowing());
  Run(6);
  EXPECT_TRUE(coveredDuringCallback);
  EXPECT_FALSE(screen.IsShowing());
}

TEST_F(AdsManagerTest, CompletedOnlyCallerSkippingIsHarmless) {
  provider->outcome = qv::AdOutcome::Skip;
  AdsManager& ads = CreateAds();
  WaitLoadingAdsScreen& screen = CreateLoadingScreen();
  int paid = 0;
  // Callers may pass null for the callbacks they do not need; a skip then pays nothing and still
  // has to take the loading screen down.
  ads.ShowRewarded([&] { ++paid; }, nullptr, nullptr, AdsType::X2Reward, AdsSource::EndGame, true);
  Run(6);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(screen.IsShowing());
}

TEST_F(AdsManagerTest, SecondVideoReplacesTheCallbacks) {
  AdsManager& ads = CreateAds();
  ShowRevive(ads);
  Run(6);
  int unlocked = 0;
  ads.ShowRewarded([&] { ++unlocked; }, nullptr, nullptr, AdsType::Unlock, AdsSource::Inventory, true);
  Run(6);
  // Still one entry after two videos: had the first caller's callbacks been kept, the second video
  // would have added another "completed".
  EXPECT_EQ(outcomes, (std::vector<std::string>{"completed"}));
  EXPECT_EQ(unlocked, 1);
}

TEST_F(AdsManagerTest, RemoteUpdateOfTheWrongTypeKeepsTheLaterSwitches) {
  AdsManager& ads = CreateAds();
  ConfigData update = DefaultConfig();
  update.Set("inter_period", int64_t{90});
  update.Set("enable_banner", std::string("yes"));
  update.Set("enable_reward", false);
  // Does not throw, although the string stops the update at enable_banner. By then inter_period is
  // already 90, and enable_reward, read later, keeps its true.
  ads.UpdateConfigData(update);
  EXPECT_EQ(ads.Config().InterPeriod, 90);
  EXPECT_TRUE(ads.Config().EnableReward);
}

TEST_F(AdsManagerTest, SecondCopyDestroysItselfAndKeepsTheFirstWorking) {
  AdsManager& ads = CreateAds();
  CreateAds();
  // Six frames, enough for the second copy to be gone before the first is put to work.
  Run(0.1f);
  EXPECT_EQ(AdsManager::Instance(), &ads);
  ShowRevive(ads);
  Run(6);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"completed"}));
}

TEST_F(AdsManagerTest, ApplicationKeyIsASettingWithTheShippedDefault) {
  EXPECT_EQ(AdsManager::ApplicationKey(), "7f3ba164");
  AdsManager::SetApplicationKey("");
  AdsManager& ads = CreateAds();
  ShowRevive(ads);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"not available"}));
  // The key is set on the class, not on one service, so it must be put back for the tests that
  // follow in this process.
  AdsManager::SetApplicationKey(AdsManager::kDefaultApplicationKey);
}

}  // namespace
}  // namespace quorvix::testing
