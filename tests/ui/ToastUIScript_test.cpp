/*
 * Checks when a toast appears, what it says and when it hides. ShowToast is static and finds the
 * component made by CreateToast; the tests then let time pass and look at the holder just before
 * and just after each expected change.
 */
#include "ui/ToastUIScript.h"

#include "UiFixture.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace quorvix::testing {
namespace {

class ToastTest : public UiFixture {
 protected:
  ToastUIScript& CreateToast() {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& root = world.CreateObject("Toast");
    ToastUIScript& toast = root.AddComponent<ToastUIScript>();
    qv::GameObject& holder = world.CreateObject("Holder", &root.transform());
    // Only the holder starts hidden. The root with the component stays active, and Showing reads
    // the holder's own flag.
    holder.SetActive(false);
    toast.goHolder = &holder;
    toast.txtContent = &world.CreateObject("Text", &holder.transform()).AddComponent<qv::Text>();
    return toast;
  }
  bool Showing(const ToastUIScript& toast) const { return toast.goHolder->activeSelf(); }
};

TEST_F(ToastTest, WithoutAnInstanceTheToastIsDroppedSilently) {
  ToastUIScript::ShowToast("nobody listens");
  // The half-second delay runs out within the second that follows, so a delayed toast is seen to
  // be dropped too.
  ToastUIScript::ShowToast("nor later", 0.5f);
  Seconds(1);
  EXPECT_TRUE(logLines.empty());
}

TEST_F(ToastTest, ShowsTheTextLogsItAndHidesAfterTwoAndAHalfRealSeconds) {
  ToastUIScript& toast = CreateToast();
  // With game time stopped, the toast can only hide if its timer follows real time.
  qv::Time::SetTimeScale(0);
  ToastUIScript::ShowToast("Not enough gold");
  EXPECT_TRUE(Showing(toast));
  EXPECT_EQ(toast.txtContent->text, "Not enough gold");
  EXPECT_EQ(logLines, std::vector<std::string>{"ToastUI: Not enough gold"});
  Seconds(2.45);
  EXPECT_TRUE(Showing(toast));
  // Now 2.55 seconds in, just past the 2.5 at which it hides.
  Seconds(0.1);
  EXPECT_FALSE(Showing(toast));
}

TEST_F(ToastTest, ASecondToastReplacesTheFirstAndKeepsItsOwnTime) {
  ToastUIScript& toast = CreateToast();
  ToastUIScript::ShowToast("first");
  Seconds(1);
  ToastUIScript::ShowToast("second");
  EXPECT_EQ(toast.txtContent->text, "second");
  Seconds(1.6);  // 2.6 s after the first: its hide was cancelled
  EXPECT_TRUE(Showing(toast));
  // Makes 2.55 seconds since the second toast.
  Seconds(0.95);
  EXPECT_FALSE(Showing(toast));
}

TEST_F(ToastTest, DelayedToastShowsLaterForItsFullTime) {
  ToastUIScript& toast = CreateToast();
  ToastUIScript::ShowToast("later", 1);
  Seconds(0.95);
  EXPECT_FALSE(Showing(toast));
  Seconds(0.1);
  EXPECT_TRUE(Showing(toast));
  EXPECT_EQ(toast.txtContent->text, "later");
  // The toast appears at 1 second and should hide at 3.5. This brings the clock to about 3.45, and
  // the next wait to 3.55.
  Seconds(2.4);
  EXPECT_TRUE(Showing(toast));
  Seconds(0.1);
  EXPECT_FALSE(Showing(toast));
}

}  // namespace
}  // namespace quorvix::testing
