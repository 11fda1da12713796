/*
 * Checks the loading screen from its creation to the release of the lobby. Show takes an
 * asynchronous load and holds back its activation. The fade-out starts once the show animation is
 * over and the remote configuration has answered, or after five seconds without an answer. The
 * lobby then appears after the fade-out, but not before the minimum display time. Tests script the
 * answer and measure game time from the moment of Show.
 */
#include "core/LoadingScreen.h"

#include <gtest/gtest.h>

#include "BootFixture.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quorvix {
namespace {

// The remote configuration's answer, decided by the test.
class ScriptedLoadingScreen : public LoadingScreen {
 public:
  // False by default, so a test that leaves it alone runs into the five-second limit.
  bool fetched = false;

 protected:
  bool IsRemoteConfigFetched() const override { return fetched; }
};

class LoadingScreenTest : public testing::BootFixture {
 protected:
  ScriptedLoadingScreen& CreateScreen(std::shared_ptr<const qv::AnimatorController> controller) {
    qv::GameObject& root = world.CreateObject("LoadingScreen");
    // The animator has to exist before the screen component, which picks it up from its own object
    // during setup.
    root.AddComponent<qv::Animator>().SetController(std::move(controller));
    qv::GameObject& bar = world.CreateObject("Bar", &root.transform());
    qv::GameObject& percent = world.CreateObject("Percent", &root.transform());
    qv::GameObject& version = world.CreateObject("Version", &root.transform());
    // Adding the component to an active object runs its setup at once and hides the root. The
    // references below therefore arrive after setup, but before Show writes to the labels.
    auto& screen = root.AddComponent<ScriptedLoadingScreen>();
    screen.barFillImageParent = &bar;
    screen.barFillImage = &bar.AddComponent<qv::Image>();
    screen.percentLoadedText = &percent.AddComponent<qv::Text>();
    screen.txtVersion = &version.AddComponent<qv::Text>();
    return screen;
  }

  double ShowLobby(LoadingScreen& screen) {
    // Build index 1 is "Menu", which plays the lobby here. The returned time is the zero point for
    // the durations the tests check.
    screen.Show(world.scenes().LoadSceneAsync(1));
    return world.time().time;
  }

  bool LobbyActive() { return world.scenes().activeScene().name == "Menu"; }

  static std::shared_ptr<const qv::AnimatorController> ShortAnimations() {
    auto controller = qv::AnimatorController::FromJson(testing::ReadAsset("animators/LoadingScreen.json"));
    // At 0.3 s and 0.2 s the animations end well before the two-second minimum, so that minimum is
    // what holds the lobby back. The file is parsed anew for this call, so the change does not
    // reach other tests.
    controller->states[1].length = 0.3f;
    controller->states[2].length = 0.2f;
    return controller;
  }
};

TEST_F(LoadingScreenTest, CreationConfiguresAndHidesTheScreen) {
  auto& screen = CreateScreen(ShippedLoadingScreenAnimator());
  EXPECT_EQ(LoadingScreen::Instance(), &screen);
  EXPECT_FALSE(screen.gameObject().activeSelf());
  EXPECT_FALSE(screen.isLoading);
  EXPECT_EQ(screen.barFillAmount, 0);
  EXPECT_TRUE(screen.barFillImageParent->activeSelf());
  EXPECT_EQ(screen.animator.Get(), screen.GetComponent<qv::Animator>());
}

TEST_F(LoadingScreenTest, ShowHoldsTheLoadAndLabelsTheVersion) {
  auto& screen = CreateScreen(ShippedLoadingScreenAnimator());
  ShowLobby(screen);
  EXPECT_TRUE(screen.gameObject().activeSelf());
  EXPECT_TRUE(screen.isLoading);
  EXPECT_FALSE(screen.currentLoadingOperation->allowSceneActivation);
  EXPECT_EQ(screen.percentLoadedText->text, "0%");
  // rfind with position 0 is a prefix test; the size check below then makes sure that something
  // follows "V ".
  EXPECT_EQ(screen.txtVersion->text.rfind("V ", 0), 0u);
  EXPECT_GT(screen.txtVersion->text.size(), 2u);
}

TEST_F(LoadingScreenTest, ProgressLabelStopsAtNinetyPercentWhileHeld) {
  auto& screen = CreateScreen(ShippedLoadingScreenAnimator());
  ShowLobby(screen);
  StepSeconds(1.0);
  // A load whose activation is held back reports no more than 0.9, so the bar and label wait
  // there.
  EXPECT_FLOAT_EQ(screen.barFillImage->fillAmount, 0.9f);
  EXPECT_EQ(screen.percentLoadedText->text, "90%");
}

TEST_F(LoadingScreenTest, PercentageIsRoundedUp) {
  auto& screen = CreateScreen(ShippedLoadingScreenAnimator());
  screen.SetProgress(0.421f);
  // 0.421 is 42.1 percent and becomes 43; an exact 0 stays 0.
  EXPECT_EQ(screen.percentLoadedText->text, "43%");
  screen.SetProgress(0);
  EXPECT_EQ(screen.percentLoadedText->text, "0%");
}

TEST_F(LoadingScreenTest, FetchedConfigurationWaitsForTheShowAnimationAndTwoSeconds) {
  auto& screen = CreateScreen(ShippedLoadingScreenAnimator());
  screen.fetched = true;
  double shown = ShowLobby(screen);

  double fadeOut = StepUntil([&] { return screen.didTriggerFadeOutAnimation; });
  ASSERT_GT(fadeOut, 0);
  // The small tolerance absorbs rounding from adding up 1/60 s frames.
  EXPECT_GE(fadeOut - shown, 1.5 - 1e-4);  // the shipped "Show" state's length
  EXPECT_LT(fadeOut - shown, 1.6);

  double lobby = StepUntil([&] { return LobbyActive(); });
  ASSERT_GT(lobby, 0);
  EXPECT_GE(lobby - shown, LoadingScreen::MIN_TIME_TO_SHOW);
  EXPECT_LT(lobby - shown, 2.2);
  // The screen hides itself once the lobby is in, but its object stays alive for the next load.
  EXPECT_FALSE(screen.gameObject().activeSelf());
  EXPECT_EQ(LoadingScreen::Instance(), &screen);  // kept across the load
}

TEST_F(LoadingScreenTest, ShortAnimationsStillReleaseTheLobbyAfterTwoSeconds) {
  auto& screen = CreateScreen(ShortAnimations());
  screen.fetched = true;
  double shown = ShowLobby(screen);

  double fadeOut = StepUntil([&] { return screen.didTriggerFadeOutAnimation; });
  ASSERT_GT(fadeOut, 0);
  // With a 0.3 s show animation and the answer already there, the fade-out begins early and is
  // over long before two seconds. The release must still come when the minimum time is reached.
  EXPECT_LT(fadeOut - shown, 0.5);

  double lobby = StepUntil([&] { return LobbyActive(); });
  ASSERT_GT(lobby, 0) << "the lobby was never released";
  EXPECT_GE(lobby - shown, LoadingScreen::MIN_TIME_TO_SHOW);
  EXPECT_LT(lobby - shown, 2.1);
}

TEST_F(LoadingScreenTest, WithoutRemoteAnswerFadeOutStartsAfterFiveSeconds) {
  auto& screen = CreateScreen(ShippedLoadingScreenAnimator());
  double shown = ShowLobby(screen);

  double fadeOut = StepUntil([&] { return screen.didTriggerFadeOutAnimation; });
  ASSERT_GT(fadeOut, 0);
  EXPECT_GE(fadeOut - shown, 5.0 - 1e-4);
  EXPECT_LT(fadeOut - shown, 5.1);
  // Starting the fade-out does not release the lobby; the animation still has to play.
  EXPECT_FALSE(LobbyActive());

  double lobby = StepUntil([&] { return LobbyActive(); });
  EXPECT_GT(lobby - shown, 5.0);
}

TEST_F(LoadingScreenTest, AnswerArrivingLaterStartsTheFadeOutThen) {
  auto& screen = CreateScreen(ShippedLoadingScreenAnimator());
  double shown = ShowLobby(screen);
  // By 3 s the show animation and the minimum time have both passed, so the missing answer alone
  // delays the fade-out, which must start as soon as it arrives.
  StepSeconds(3.0);
  EXPECT_FALSE(screen.didTriggerFadeOutAnimation);
  screen.fetched = true;
  double fadeOut = StepUntil([&] { return screen.didTriggerFadeOutAnimation; });
  EXPECT_NEAR(fadeOut - shown, 3.0, 0.05);
}

TEST_F(LoadingScreenTest, ASecondScreenDestroysItselfAndTheFirstStays) {
  auto& first = CreateScreen(ShippedLoadingScreenAnimator());
  qv::GameObject& second = world.CreateObject("Second LoadingScreen");
  second.AddComponent<LoadingScreen>();
  // Gives the duplicate's destruction a frame to take effect before the object is searched for.
  world.Step(kFrame);
  EXPECT_EQ(LoadingScreen::Instance(), &first);
  EXPECT_EQ(world.Find("Second LoadingScreen"), nullptr);
  EXPECT_EQ(world.FindObjectsOfType<LoadingScreen>(true).size(), 1u);
}

}  // namespace
}  // namespace quorvix
