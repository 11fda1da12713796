/*
 * Opens and closes a popup and watches its background fade, its close animation, its callback and
 * its sound. CreatePopup returns a hidden panel, so activating it in a test is what opens the
 * popup. Two tests set the time scale to 0 after opening, which shows that fading and closing run
 * on real time and still work while the game is paused.
 */
#include "ui/Popup.h"

#include <vector>

#include "UiFixture.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"

namespace quorvix::testing {
namespace {

class PopupTest : public UiFixture {
 protected:
  // A panel with a dimming background authored at alpha 0.6, hidden until shown.
  Popup& CreatePopup(bool closeAnimation) {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& panel = world.CreateObject("Panel", &canvas.transform());
    // Hidden before the Popup is added, so that its opening code does not run until a test shows
    // the panel.
    panel.SetActive(false);
    background =
        world.CreateObject("Background", &panel.transform()).AddComponent<qv::Image>().GetComponent<qv::Image>();
    background->color = background->color.WithAlpha(0.6f);
    Popup& popup = panel.AddComponent<Popup>();
    popup.imgBg = background;
    popup.objectWillDisable = &panel;
    popup.isHasCloseAnimation = closeAnimation;
    return popup;
  }

  qv::Image* background = nullptr;
  std::vector<double> closedAt;
};

TEST_F(PopupTest, BackgroundFadesInOnRealTimeToItsAuthoredAlpha) {
  Popup& popup = CreatePopup(false);
  popup.gameObject().SetActive(true);
  // Opening takes the image's authored alpha as the target and then drops the image to 0.
  EXPECT_FLOAT_EQ(popup.alphaMax, 0.6f);
  EXPECT_FLOAT_EQ(background->color.a, 0);
  qv::Time::SetTimeScale(0);
  Seconds(0.3);
  // The fade is somewhere in the middle after 0.3 s and complete by 0.6 s; the wide bounds leave
  // its curve open.
  EXPECT_GT(background->color.a, 0.1f);
  EXPECT_LT(background->color.a, 0.5f);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(background->color.a, 0.6f);
}

TEST_F(PopupTest, WithoutCloseAnimationHidesAtOnceAndNeverRunsTheCallback) {
  Popup& popup = CreatePopup(false);
  popup.gameObject().SetActive(true);
  popup.SetCallbackCompleteClosePopup([this] { closedAt.push_back(Now()); });
  popup.Close();
  EXPECT_FALSE(popup.gameObject().activeSelf());
  Seconds(1);
  EXPECT_TRUE(closedAt.empty());
}

TEST_F(PopupTest, CloseAnimationPlaysThenTheCallbackRunsAndThePanelHidesAfterHalfARealSecond) {
  Popup& popup = CreatePopup(true);
  auto controller = std::make_shared<qv::AnimatorController>();
  // The popup's close state is found by name, so the controller needs a "Close" state.
  for (const char* state : {"Open", "Close"}) {
    controller->states.emplace_back();
    controller->states.back().name = state;
  }
  qv::Animator& animator = popup.gameObject().AddComponent<qv::Animator>();
  animator.SetController(controller);
  popup.gameObject().SetActive(true);
  // Lets the opening fade finish before closing begins.
  Seconds(0.6);
  popup.SetCallbackCompleteClosePopup([this, &popup] {
    closedAt.push_back(Now());
    EXPECT_TRUE(popup.gameObject().activeSelf()) << "the callback runs before the panel hides";
  });
  qv::Time::SetTimeScale(0);
  const double closing = Now();
  popup.Close();
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Close");
  // 0.45 s and then 0.55 s bracket the half-second delay.
  Seconds(0.45);
  EXPECT_TRUE(popup.gameObject().activeSelf());
  EXPECT_TRUE(closedAt.empty());
  Seconds(0.1);
  ASSERT_EQ(closedAt.size(), 1u);
  // Callbacks run on frame boundaries, so the measured delay may be off by a frame or so.
  EXPECT_NEAR(closedAt[0] - closing, 0.5, 1.5 * kFrame);
  EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(PopupTest, ShowingAgainClearsTheCloseCallback) {
  Popup& popup = CreatePopup(true);
  popup.gameObject().SetActive(true);
  popup.SetCallbackCompleteClosePopup([this] { closedAt.push_back(Now()); });
  // Hiding and showing the panel opens it afresh, which drops the callback set before.
  popup.gameObject().SetActive(false);
  popup.gameObject().SetActive(true);
  popup.Close();
  Seconds(1);
  EXPECT_TRUE(closedAt.empty());
  EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(PopupTest, OpeningClicksWhenItHasSound) {
  CreateAudio();
  Popup& quiet = CreatePopup(false);
  quiet.hasSound = false;
  quiet.gameObject().SetActive(true);
  EXPECT_TRUE(PlayedEffects().empty());
  Popup& loud = CreatePopup(false);
  loud.gameObject().SetActive(true);
  // One entry in all: the quiet popup added nothing.
  EXPECT_EQ(PlayedEffects(), std::vector<std::string>{"fx0"});
}

}  // namespace
}  // namespace quorvix::testing
