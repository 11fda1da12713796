/*
 * Drives the overlay against a local ad provider and checks that what it shows follows that
 * provider's state. The fixture makes the provider the current one, keeps a raw pointer to it, and
 * counts clicks and closes through its listener. Each test builds an overlay, moves the provider's
 * own clock by hand, steps the world so the overlay can react, and then reads the container, the
 * close button or the countdown text. Pointer presses go in by position, so they also test which
 * button is hit.
 */
#include "ui/SponsoredVideoOverlay.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "UiFixture.h"
#include "platform/engine/Time.h"
#include "platform/services/ads/LocalAdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace quorvix::testing {
namespace {

// A provider that draws its own video, as a real ad network does.
class NetworkMediation : public qv::AdMediation {
 public:
  void Init(const std::string&) override {}
  void SetRewardedVideoListener(RewardedVideoListener) override {}
  void SetImpressionListener(ImpressionListener) override {}
  // Answers true so that an overlay staying hidden cannot be put down to there being no video to
  // show.
  bool IsRewardedVideoAvailable() const override { return true; }
  void ShowRewardedVideo() override {}
  void OnApplicationPause(bool) override {}
  void Advance(float) override {}
};

class SponsoredVideoOverlayTest : public UiFixture {
 protected:
  // Both points are clicked as pointer positions and also used to place the buttons. The video is
  // 1200 wide around x = 960 and so ends at 1560, well short of the close button at 1800, which
  // keeps one click from touching both.
  static constexpr qv::Vec2 kClosePosition{1800, 1000};
  static constexpr qv::Vec2 kVideoPosition{960, 540};

  SponsoredVideoOverlayTest() {
    qv::LocalAdSettings settings;
    // With these two values the countdown starts at 5 and closing is allowed from 2 seconds on, so
    // 1.9 seconds played is still too early and 2.1 is enough.
    settings.videoSeconds = 5;
    settings.closeAllowedAfterSeconds = 2;
    settings.autoClose = false;  // the viewer closes it, as on desktop
    auto local = std::make_unique<qv::LocalAdMediation>(settings);
    // The raw pointer has to be taken before the move below, which leaves the unique_ptr empty.
    // Ownership then lies with AdMediation, so the pointer is good only while this provider stays
    // the current one.
    provider = local.get();
    qv::AdMediation::SetCurrent(std::move(local));
    provider->Init("key");
    qv::AdMediation::RewardedVideoListener listener;
    listener.onClicked = [this] { ++clicks; };
    listener.onClosed = [this] { ++closes; };
    provider->SetRewardedVideoListener(std::move(listener));
  }
  // The listener's lambdas capture this fixture, so the provider is taken out of its global place
  // before the counters they write to are gone.
  ~SponsoredVideoOverlayTest() override { qv::AdMediation::SetCurrent(nullptr); }

  SponsoredVideoOverlay& CreateOverlay() {
    // The scope stays open until the function returns, so the overlay's four references are set
    // before construction counts as finished.
    qv::World::ConstructionScope scope(world);
    qv::GameObject& root = world.CreateObject("Overlay", &canvas.transform());
    auto& rootRect = root.AddComponent<qv::RectTransform>();
    rootRect.anchorMin = {0, 0};
    rootRect.anchorMax = {1, 1};
    // The container covers the 1920 by 1080 area from its corner, which lets its children use the
    // same numbers as the pointer.
    qv::GameObject& container = Element("Container", root.transform(), kVideoPosition, {1920, 1080}).gameObject();
    qv::Button& video = Element("Video", container.transform(), kVideoPosition, {1200, 700})
                            .gameObject()
                            .AddComponent<qv::Button>();
    qv::Button& close = Element("Close", container.transform(), kClosePosition, {100, 100})
                            .gameObject()
                            .AddComponent<qv::Button>();
    qv::Text& countDown = world.CreateObject("CountDown", &container.transform()).AddComponent<qv::Text>();
    SponsoredVideoOverlay& overlay = root.AddComponent<SponsoredVideoOverlay>();
    overlay.container = &container;
    overlay.btnVideo = &video;
    overlay.btnClose = &close;
    overlay.txtCountDown = &countDown;
    return overlay;
  }

  // The video opens on the provider's next advance, as a network answers later than the call.
  void OpenVideo() {
    // The call only files the request. An advance of zero seconds is enough to open the video, so
    // the whole five seconds are still left afterwards.
    provider->ShowRewardedVideo();
    Play(0);
  }
  void Play(float seconds) {
    // The provider moves first, so the overlay sees the new state in the step that follows. The
    // seconds given here are the provider's alone; the world moves by one frame whatever their
    // size.
    provider->Advance(seconds);
    Step();
  }

  static bool Showing(const SponsoredVideoOverlay& overlay) { return overlay.container->activeInHierarchy(); }
  static bool CloseShown(const SponsoredVideoOverlay& overlay) {
    return overlay.btnClose->gameObject().activeInHierarchy();
  }

  qv::LocalAdMediation* provider = nullptr;
  int clicks = 0;
  int closes = 0;
};

TEST_F(SponsoredVideoOverlayTest, ShowsExactlyWhileTheLocalProviderShowsAVideo) {
  SponsoredVideoOverlay& overlay = CreateOverlay();
  Step();
  EXPECT_FALSE(Showing(overlay));
  provider->ShowRewardedVideo();
  // Steps the world without advancing the provider, which leaves the request pending.
  Step();
  EXPECT_FALSE(Showing(overlay)) << "asked for, not yet opened";
  Play(0);
  EXPECT_TRUE(provider->IsShowing());
  EXPECT_TRUE(Showing(overlay));
  // Plays the video to its end. With autoClose off it stays open, so it still has to be closed
  // explicitly.
  Play(5);
  ASSERT_TRUE(provider->Close());
  Step();
  EXPECT_FALSE(Showing(overlay));
}

TEST_F(SponsoredVideoOverlayTest, ShowsEvenWithGameTimeStopped) {
  SponsoredVideoOverlay& overlay = CreateOverlay();
  qv::Time::SetTimeScale(0);
  OpenVideo();
  EXPECT_TRUE(Showing(overlay));
  qv::Time::SetTimeScale(1);
}

TEST_F(SponsoredVideoOverlayTest, CountDownFollowsTheSecondsLeftRoundedUp) {
  SponsoredVideoOverlay& overlay = CreateOverlay();
  OpenVideo();
  EXPECT_EQ(overlay.txtCountDown->text, "5");
  const std::string expected[] = {"5", "4", "4", "3", "2", "2", "1", "0", "0"};
  // The steps add up to 0.4, 1.1, 1.9, 2.5, 3.4, 3.9, 4.4, 5.1 and 8.1 seconds played. After the
  // second one 3.9 seconds are left, which rounds up to 4. The last two run past the end and must
  // show 0, not a negative number.
  const float steps[] = {0.4f, 0.7f, 0.8f, 0.6f, 0.9f, 0.5f, 0.5f, 0.7f, 3};
  for (int index = 0; index < 9; ++index) {
    Play(steps[index]);
    EXPECT_EQ(overlay.txtCountDown->text, expected[index]) << "after step " << index;
    EXPECT_EQ(overlay.txtCountDown->text, std::to_string(static_cast<int>(std::ceil(provider->SecondsLeft()))));
  }
  EXPECT_TRUE(Showing(overlay)) << "an ended video waits for the viewer's close";
}

TEST_F(SponsoredVideoOverlayTest, CloseButtonAppearsOnlyOnceClosingIsAllowedAndClosesTheVideo) {
  SponsoredVideoOverlay& overlay = CreateOverlay();
  OpenVideo();
  EXPECT_FALSE(CloseShown(overlay));
  Click(kClosePosition);
  Play(1.9f);
  EXPECT_FALSE(provider->CloseAllowed());
  EXPECT_FALSE(CloseShown(overlay));
  Click(kClosePosition);
  EXPECT_TRUE(provider->IsShowing()) << "a press where the hidden button sits does nothing";
  // Brings the total to 2.1 seconds, just past the limit of 2.
  Play(0.2f);
  ASSERT_TRUE(provider->CloseAllowed());
  EXPECT_TRUE(CloseShown(overlay));
  // Being allowed to close must not close the video by itself; only the click below does.
  EXPECT_EQ(closes, 0);
  Click(kClosePosition);
  EXPECT_FALSE(provider->IsShowing());
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Showing(overlay));
}

TEST_F(SponsoredVideoOverlayTest, TheNextVideoStartsWithoutTheCloseButton) {
  SponsoredVideoOverlay& overlay = CreateOverlay();
  OpenVideo();
  // Plays past the closing limit so that the button is visible when the first video closes. The
  // second video must then hide it again and restart the countdown.
  Play(5);
  Click(kClosePosition);
  ASSERT_EQ(closes, 1);
  OpenVideo();
  EXPECT_TRUE(Showing(overlay));
  EXPECT_FALSE(CloseShown(overlay));
  EXPECT_EQ(overlay.txtCountDown->text, "5");
}

TEST_F(SponsoredVideoOverlayTest, ATapOnTheVideoIsTheViewersClick) {
  CreateOverlay();
  OpenVideo();
  Click(kVideoPosition);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(provider->IsShowing());
}

TEST_F(SponsoredVideoOverlayTest, StaysHiddenWhenAnotherProviderDrawsItsOwnVideo) {
  // Replaces the fixture's provider, so the provider pointer must not be used in the rest of this
  // test.
  qv::AdMediation::SetCurrent(std::make_unique<NetworkMediation>());
  SponsoredVideoOverlay& overlay = CreateOverlay();
  qv::AdMediation::Current().ShowRewardedVideo();
  Frames(3);
  EXPECT_FALSE(Showing(overlay));
}

}  // namespace
}  // namespace quorvix::testing
