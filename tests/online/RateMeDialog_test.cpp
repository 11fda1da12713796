/*
 * Drives the rating dialog through its prompts and buttons, and checks what it leaves in the
 * preferences, the log, the opened addresses and the analytics file. A prompt first passes the
 * never-show flag and the waiting time; the first one that gets through asks for the native
 * review, and later ones show the game's own window. Tests move the fixture's clock to get past
 * the wait, and press buttons by invoking their click events directly.
 */
#include "online/RateMeDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PromptsFixture.h"
#include "platform/ui/Button.h"
#include "profile/PlayerPrefX.h"
#include "profile/ToolUtils.h"

namespace quorvix::testing {
namespace {

// Builds the dialog's object tree by hand and fills in the references it needs, as a scene would.
// The container is what gets shown and hidden, so its active flag stands for visibility.
class RateMeDialogTest : public PromptsFixture {
 protected:
  RateMeDialogTest() {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& root = world.CreateObject("RateMeDialog");
    container = &world.CreateObject("Container", &root.transform());
    qv::GameObject& window = world.CreateObject("Popup", &container->transform());
    dialog = &root.AddComponent<RateMeDialog>();
    dialog->goContainer = container;
    dialog->popup = &window;
    dialog->btnRate = &world.CreateObject("Rate", &window.transform()).AddComponent<qv::Button>();
    dialog->btnNotNow = &world.CreateObject("NotNow", &window.transform()).AddComponent<qv::Button>();
    dialog->btnNever = &world.CreateObject("Never", &window.transform()).AddComponent<qv::Button>();
  }

  int64_t Now() const { return ToolUtils::GetCurrentUnixTimestampSeconds(); }
  bool Shown() const { return container->activeSelf(); }
  // The native request leaves a line in the log, so counting matching lines counts requests; each
  // comparison adds 0 or 1.
  int NativeRequests() const {
    int count = 0;
    for (const auto& line : logLines) count += line.find("TelvaneInappReview.RequestStoreReview") != std::string::npos;
    return count;
  }
  // The native review has been asked before, so the game's own dialog is what shows.
  void AfterNativeReview() { PlayerPrefX::SetBool(RateMeDialog::IS_SHOWED_NATIVE_RATE, true); }

  RateMeDialog* dialog = nullptr;
  qv::GameObject* container = nullptr;
};

TEST_F(RateMeDialogTest, HiddenAtCreationAndReachedAsTheInstance) {
  EXPECT_FALSE(Shown());
  EXPECT_EQ(RateMeDialog::Instance(), dialog);
}

TEST_F(RateMeDialogTest, FirstPromptAsksTheNativeReviewWithObjectAndCallbackNames) {
  dialog->ShowRateDialog();
  EXPECT_TRUE(Logged("CallPlatformStatic com.telvane.utils.appreview.TelvaneInappReview.RequestStoreReview("
                     "RateMeDialog, OnAndroidRatingDialogCallback)"));
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(PlayerPrefX::GetBool(RateMeDialog::IS_SHOWED_NATIVE_RATE));
  // The native request starts the waiting time too, just as the game's own dialog does.
  EXPECT_EQ(PlayerPrefX::GetLong(RateMeDialog::LAST_TIME_SHOW_RATE), Now());
}

TEST_F(RateMeDialogTest, LaterPromptsShowTheGamesOwnDialog) {
  dialog->ShowRateDialog();
  // The wait must be exceeded, not merely reached, hence the extra second.
  now += std::chrono::seconds(RateMeDialog::kSecondsBetweenPrompts + 1);
  dialog->ShowRateDialog();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(NativeRequests(), 1);
  EXPECT_EQ(PlayerPrefX::GetLong(RateMeDialog::LAST_TIME_SHOW_RATE), Now());
}

// One waiting time and whether a prompt is expected after it; a negative value puts the last
// prompt in the future.
struct WaitCase {
  int64_t secondsSinceLast;
  bool shown;
};

class RateMeDialogWaitTest : public RateMeDialogTest, public ::testing::WithParamInterface<WaitCase> {};

// Three days are 3 * 86400 = 259200 seconds. Exactly that long is still too soon, while 259201
// shows the dialog. A last prompt 60 seconds ahead, as after the clock was set back, also counts
// as too soon. A refused prompt must leave the stored time alone, otherwise repeated attempts
// would keep pushing the next prompt away.
TEST_P(RateMeDialogWaitTest, ShowsOnlyWhenMoreThanThreeDaysHavePassed) {
  AfterNativeReview();
  const int64_t last = Now() - GetParam().secondsSinceLast;
  PlayerPrefX::SetLong(RateMeDialog::LAST_TIME_SHOW_RATE, last);
  dialog->ShowRateDialog();
  EXPECT_EQ(Shown(), GetParam().shown);
  EXPECT_EQ(PlayerPrefX::GetLong(RateMeDialog::LAST_TIME_SHOW_RATE), GetParam().shown ? Now() : last);
}

INSTANTIATE_TEST_SUITE_P(Waits, RateMeDialogWaitTest,
                         ::testing::Values(WaitCase{0, false}, WaitCase{3600, false}, WaitCase{259199, false},
                                           WaitCase{259200, false}, WaitCase{259201, true},
                                           WaitCase{30 * 86400, true}, WaitCase{-60, false}));

// The native flag and the stored time both stay at their unset values, which shows that the call
// stops before it changes any state.
TEST_F(RateMeDialogTest, NeverShowStopsEveryPromptNativeOneIncluded) {
  PlayerPrefX::SetBool(RateMeDialog::RATE_ME_NEVER_SHOW, true);
  dialog->ShowRateDialog();
  EXPECT_EQ(NativeRequests(), 0);
  EXPECT_FALSE(PlayerPrefX::GetBool(RateMeDialog::IS_SHOWED_NATIVE_RATE));
  EXPECT_EQ(PlayerPrefX::GetLong(RateMeDialog::LAST_TIME_SHOW_RATE), 0);
}

TEST_F(RateMeDialogTest, NotNowClosesAndTheDialogComesBackAfterThreeDays) {
  AfterNativeReview();
  // No earlier prompt is stored, so the last time reads as 0 and the wait has long passed.
  dialog->ShowRateDialog();
  dialog->btnNotNow->onClick.Invoke();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(PlayerPrefX::GetBool(RateMeDialog::RATE_ME_NEVER_SHOW));
  now += std::chrono::seconds(RateMeDialog::kSecondsBetweenPrompts + 1);
  dialog->ShowRateDialog();
  EXPECT_TRUE(Shown());
}

TEST_F(RateMeDialogTest, NeverClosesForGoodWithoutOpeningTheStore) {
  AfterNativeReview();
  dialog->ShowRateDialog();
  dialog->btnNever->onClick.Invoke();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(openedUrls.empty());
  // A year is far beyond the three-day wait, so only the never-show flag can be keeping the dialog
  // closed.
  now += std::chrono::hours(24 * 365);
  dialog->ShowRateDialog();
  EXPECT_FALSE(Shown());
}

// One click has four effects: the store page opens, one analytics event is written, the window
// closes and the never-show flag is set.
TEST_F(RateMeDialogTest, RateOpensTheStorePageLogsTheClickAndNeverAsksAgain) {
  AfterNativeReview();
  dialog->ShowRateDialog();
  dialog->btnRate->onClick.Invoke();
  EXPECT_EQ(openedUrls, (std::vector<std::string>{"market://details?id=com.quorvix.game"}));
  EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"rate_me_click"}));
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(PlayerPrefX::GetBool(RateMeDialog::RATE_ME_NEVER_SHOW));
}

// The store page and the analytics event are shared with the dialog's own button, but a player who
// rates from here can still be prompted later.
TEST_F(RateMeDialogTest, SettingsRateButtonOpensTheStoreWithoutTouchingThePromptState) {
  dialog->RateMeInStore();
  EXPECT_EQ(openedUrls.size(), 1u);
  EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"rate_me_click"}));
  EXPECT_FALSE(PlayerPrefX::GetBool(RateMeDialog::RATE_ME_NEVER_SHOW));
}

TEST_F(RateMeDialogTest, NativeReviewAnswerIsOnlyLogged) {
  dialog->OnAndroidRatingDialogCallback("rated");
  EXPECT_TRUE(Logged("rated"));
  EXPECT_TRUE(AnalyticsNames().empty());
  EXPECT_FALSE(PlayerPrefX::GetBool(RateMeDialog::RATE_ME_NEVER_SHOW));
}

TEST_F(RateMeDialogTest, ASecondCopyDestroysItselfAndKeepsTheFirst) {
  world.CreateObject("RateMeDialog copy").AddComponent<RateMeDialog>();
  // The step gives the second copy a frame to act on finding an instance already in place.
  world.Step(kFrame);
  EXPECT_EQ(RateMeDialog::Instance(), dialog);
}

}  // namespace
}  // namespace quorvix::testing
