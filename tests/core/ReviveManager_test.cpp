/*
 * Plays the revive offer through its possible endings: no input, a refusal, a watched video, a
 * skipped video and no video at all. Offer stops game time and passes two callbacks that append to
 * outcomes, so the vector shows both which ending was reached and whether it was reported more
 * than once. The tests then step frames, press buttons by invoking onClick and read the countdown
 * text.
 */
#include "core/ReviveManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "platform/ui/Text.h"
#include "ui/Popup.h"

namespace quorvix::testing {
namespace {

class ReviveManagerTest : public AdsFixture {
 protected:
  ReviveManagerTest() {
    CreateAds();
    CreateLoadingScreen();
    // The scope lives until the constructor returns, so the whole panel is built and wired inside
    // it.
    qv::World::ConstructionScope scope(world);
    qv::GameObject& root = world.CreateObject("ReviveManager");
    qv::GameObject& panel = world.CreateObject("Panel", &root.transform());
    revive = &root.AddComponent<ReviveManager>();
    revive->panel = &panel;
    revive->popup = &panel.AddComponent<Popup>();
    revive->popup->objectWillDisable = &panel;
    revive->btnRevive = &world.CreateObject("Revive", &panel.transform()).AddComponent<qv::Button>();
    revive->btnNoThank = &world.CreateObject("NoThank", &panel.transform()).AddComponent<qv::Button>();
    revive->txtCountDown = &world.CreateObject("Count", &panel.transform()).AddComponent<qv::Text>();
  }

  // The round's side: game time stops while the offer shows.
  void Offer() {
    // With the time scale at 0 a countdown on game time would never move, so each test here also
    // relies on it using real time.
    qv::Time::SetTimeScale(0);
    revive->ShowPanel([this] { outcomes.push_back("revived"); }, [this] { outcomes.push_back("declined"); });
  }

  std::string Count() const { return revive->txtCountDown->text; }

  ReviveManager* revive = nullptr;
  std::vector<std::string> outcomes;
};

TEST_F(ReviveManagerTest, PanelIsHiddenAtCreation) { EXPECT_FALSE(revive->panel->activeSelf()); }

TEST_F(ReviveManagerTest, NoInputDeclinesAfterSevenPointTwoRealSeconds) {
  Offer();
  EXPECT_TRUE(revive->panel->activeSelf());
  EXPECT_EQ(Count(), "5");
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"revive_dialog_show"}));
  std::vector<std::string> shown{Count()};
  // Six numbers, 5 down to 0, share 7.2 s, which is 1.2 s each. These 429 frames end just before
  // the limit, and the 0.1 s run below crosses it.
  for (int frame = 0; frame < 7 * 60 + 9; ++frame) {  // 7.15 s
    world.Step(kFrame);
    if (Count() != shown.back()) shown.push_back(Count());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_TRUE(outcomes.empty());
  Run(0.1f);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"declined"}));
  EXPECT_EQ(qv::Time::GameTime(), 0);
  // Running on shows that the decline is reported once and not again.
  Run(10);
  EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(ReviveManagerTest, NoThankDeclinesAtOnceAndStopsTheCountdown) {
  Offer();
  Run(2);
  revive->btnNoThank->onClick.Invoke();
  EXPECT_EQ(outcomes, (std::vector<std::string>{"declined"}));
  Run(10);
  EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(ReviveManagerTest, VideoWatchedDuringThreeRevivesOnce) {
  Offer();
  Run(2.5f);
  // At 2.5 s the 5 and the 4 have used 2.4 s, so the 3 has only just appeared.
  ASSERT_EQ(Count(), "3");
  revive->btnRevive->onClick.Invoke();
  Run(20);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"revived"}));
  EXPECT_EQ(Count(), "3");
}

TEST_F(ReviveManagerTest, VideoClosedEarlyDuringThreeContinuesFromThree) {
  provider->outcome = qv::AdOutcome::Skip;
  Offer();
  Run(2.5f);
  revive->btnRevive->onClick.Invoke();
  // The skip is known about 4 s into this run, leaving roughly half a second of countdown, too
  // little for the 3 to give way.
  Run(4.5f);  // the video closes after 2 s, the skip is known 2 s later
  EXPECT_EQ(Count(), "3");
  EXPECT_TRUE(outcomes.empty());
  Run(1.2f);
  EXPECT_EQ(Count(), "2");
  Run(5);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"declined"}));
}

TEST_F(ReviveManagerTest, NoVideoAvailableToastsAndTheCountdownGoesOn) {
  provider->outcome = qv::AdOutcome::Unavailable;
  Offer();
  Run(1.3f);
  revive->btnRevive->onClick.Invoke();
  EXPECT_EQ(toasts.shown.size(), 1u);
  EXPECT_FALSE(revive->isShowingReward);
  // 1.3 s plus 6 s passes the 7.2 s limit, so the failed attempt must not have paused or restarted
  // the countdown.
  Run(6);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"declined"}));
}

TEST_F(ReviveManagerTest, ClosePanelGoesThroughThePopup) {
  Offer();
  revive->ClosePanel();
  EXPECT_FALSE(revive->panel->activeSelf());
}

TEST_F(ReviveManagerTest, EachOfferStartsAFreshCountdown) {
  Offer();
  Run(4);
  revive->btnNoThank->onClick.Invoke();
  Offer();
  EXPECT_EQ(Count(), "5");
  // A full 7.3 s is needed again. A first countdown still running would add a third outcome.
  Run(7.3f);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"declined", "declined"}));
}

}  // namespace
}  // namespace quorvix::testing
