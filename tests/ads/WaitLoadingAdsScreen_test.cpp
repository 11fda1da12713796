/*
 * Times the loading screen's close button by stepping frames: it appears seven real seconds after
 * the latest Show, and both Close and a new Show end the earlier wait.
 */
#include "ads/WaitLoadingAdsScreen.h"

#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace quorvix::testing {
namespace {

using WaitLoadingAdsScreenTest = AdsFixture;

TEST_F(WaitLoadingAdsScreenTest, CloseButtonAppearsAfterSevenRealSecondsWithGameTimeStopped) {
  WaitLoadingAdsScreen& screen = CreateLoadingScreen();
  qv::Time::SetTimeScale(0);
  screen.Show();
  EXPECT_TRUE(screen.IsShowing());
  EXPECT_FALSE(screen.btnClose->gameObject().activeSelf());
  // The checks at 6.9 s and 7.1 s enclose the seven-second mark.
  Run(6.9f);
  EXPECT_FALSE(screen.btnClose->gameObject().activeSelf());
  Run(0.2f);
  EXPECT_TRUE(screen.btnClose->gameObject().activeSelf());
  screen.btnClose->onClick.Invoke();
  EXPECT_FALSE(screen.IsShowing());
}

TEST_F(WaitLoadingAdsScreenTest, ClosingCancelsThePendingReveal) {
  WaitLoadingAdsScreen& screen = CreateLoadingScreen();
  screen.Show();
  Run(3);
  screen.Close();
  Run(5);
  screen.Show();
  // The second Show came at 8 s, so the button is still hidden at 14 s and out at 15.1 s.
  Run(6);
  EXPECT_FALSE(screen.btnClose->gameObject().activeSelf());
  Run(1.1f);
  EXPECT_TRUE(screen.btnClose->gameObject().activeSelf());
}

TEST_F(WaitLoadingAdsScreenTest, ShowingAgainHidesTheButtonAndRestartsTheWait) {
  WaitLoadingAdsScreen& screen = CreateLoadingScreen();
  screen.Show();
  Run(7.5f);
  screen.Show();
  EXPECT_FALSE(screen.btnClose->gameObject().activeSelf());
  // In all 14 s have passed, but just 6.5 s since the second Show.
  Run(6.5f);
  EXPECT_FALSE(screen.btnClose->gameObject().activeSelf());
}

}  // namespace
}  // namespace quorvix::testing
