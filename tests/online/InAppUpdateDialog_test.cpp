/*
 * Builds the update dialog by hand as a small object tree and checks it at three levels: the
 * version comparison, what each update mode shows, and what its two buttons do. Most checks go
 * through Show, which creates the dialog and hands it a version and a mode directly; the last two
 * step the world instead, so the dialog has to find its settings itself. Results are read back
 * from the container's active flag, the recorded analytics lines and the recorded store links.
 * CreateDialog has to run before anything reads dialog or container, which are null until then.
 */
#include "core/InAppUpdateDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PromptsFixture.h"
#include "core/PlayerDataManager.h"
#include "platform/services/device/Device.h"
#include "platform/ui/Button.h"

namespace quorvix::testing {
namespace {

// The remote update settings without the roster's creation work.
class UpdateSettings : public PlayerDataManager {
 public:
  // The settings are written straight into the inherited fields, so they are in place as soon as
  // the component exists and the dialog can read them at its own time.
  UpdateSettings(std::string newVersion, UPDATE_MODE mode) {
    sNewVersion = std::move(newVersion);
    updateMode = mode;
  }

 protected:
  void Initial() override {}
};

class InAppUpdateDialogTest : public PromptsFixture {
 protected:
  void CreateDialog() {
    // The scope stays open to the end of the function, so the container, popup and buttons are all
    // assigned before the dialog's construction is over. An assignment made after the scope would
    // come too late for whatever the dialog does with them on creation.
    qv::World::ConstructionScope scope(world);
    qv::GameObject& root = world.CreateObject("InAppUpdateDialog");
    container = &world.CreateObject("Container", &root.transform());
    qv::GameObject& window = world.CreateObject("Popup", &container->transform());
    dialog = &root.AddComponent<InAppUpdateDialog>();
    dialog->goContainer = container;
    dialog->popup = &window;
    dialog->btnUpdate = &world.CreateObject("Update", &window.transform()).AddComponent<qv::Button>();
    dialog->btnCancel = &world.CreateObject("Cancel", &window.transform()).AddComponent<qv::Button>();
  }

  // With 999.0 as the new version the comparison comes out as newer, which leaves the mode alone
  // to decide what appears.
  void Show(UPDATE_MODE mode) {
    CreateDialog();
    dialog->ShowInAppUpdateDialog("999.0", mode);
  }

  // The dialog hides and shows its container, not its root, so the root's own flag would say
  // nothing here.
  bool Shown() const { return container->activeSelf(); }
  bool CancelShown() const { return dialog->btnCancel->gameObject().activeSelf(); }

  InAppUpdateDialog* dialog = nullptr;
  qv::GameObject* container = nullptr;
};

struct VersionCase {
  const char* newVersion;
  const char* currentVersion;
  bool newer;
};

class HasNewerVersionTest : public InAppUpdateDialogTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(HasNewerVersionTest, ComparesDottedNumbers) {
  // HasNewerVersion works on the two stored strings, so the case writes both itself and the
  // device's real version plays no part.
  CreateDialog();
  dialog->sNewVersion = GetParam().newVersion;
  dialog->sCurrentVersion = GetParam().currentVersion;
  EXPECT_EQ(dialog->HasNewerVersion(), GetParam().newer)
      << GetParam().newVersion << " against " << GetParam().currentVersion;
}

INSTANTIATE_TEST_SUITE_P(
    Versions, HasNewerVersionTest,
    ::testing::Values(VersionCase{"1.10.0", "1.9.5", true}, VersionCase{"1.9", "1.9.0", false},
                      VersionCase{"1.9.0", "1.9", false}, VersionCase{"1.2", "1.2.1", false},
                      VersionCase{"1.2.1", "1.2", true}, VersionCase{"1.2.0.1", "1.2", true},
                      VersionCase{"2.0", "1.99.99", true}, VersionCase{"1.0.9", "1.1.0", false},
                      VersionCase{"1.4.2", "1.4.2", false}, VersionCase{"1.4.10", "1.4.9", true},
                      VersionCase{"01.2", "1.2", false}, VersionCase{"", "1.2", false},
                      VersionCase{"1.3", "", true}, VersionCase{"1.3-beta", "1.2", false},
                      VersionCase{"v2", "1.0", false}, VersionCase{"1.3", "1.2.x", false}));

// CreateDialog leaves the container's active flag alone and no frame is stepped, so the dialog has
// to hide it and register itself as the instance during creation.
TEST_F(InAppUpdateDialogTest, HiddenAtCreation) {
  CreateDialog();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(InAppUpdateDialog::Instance(), dialog);
}

// Versions and mode are stored even when the offered version is too old to show anything, and an
// offer that stays hidden logs nothing.
TEST_F(InAppUpdateDialogTest, ShowStoresTheVersionsAndTheMode) {
  CreateDialog();
  dialog->ShowInAppUpdateDialog("0.0.1", UPDATE_MODE::SoftUpdate);
  EXPECT_EQ(dialog->sNewVersion, "0.0.1");
  EXPECT_EQ(dialog->sCurrentVersion, qv::Device::Version());
  EXPECT_EQ(dialog->updateMode, UPDATE_MODE::SoftUpdate);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(AnalyticsNames().empty());
}

TEST_F(InAppUpdateDialogTest, DisabledModeNeverShowsEvenForANewerVersion) {
  Show(UPDATE_MODE::Disable);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(AnalyticsNames().empty());
}

TEST_F(InAppUpdateDialogTest, SoftUpdateShowsWithCancelAndLogsBothVersions) {
  Show(UPDATE_MODE::SoftUpdate);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(CancelShown());
  const auto lines = AnalyticsLines();
  // An assertion, because the lines below index the first entry and would read past the end of an
  // empty list.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "dialog_soft_update_show");
  EXPECT_EQ(lines[0]["params"]["new_version"], "999.0");
  EXPECT_EQ(lines[0]["params"]["current_version"], qv::Device::Version());
}

TEST_F(InAppUpdateDialogTest, ForceUpdateShowsWithoutCancel) {
  Show(UPDATE_MODE::ForceUpdate);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(CancelShown());
  // Comparing the whole list also proves that the soft event is not logged beside the forced one.
  EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"dialog_force_update_show"}));
}

TEST_F(InAppUpdateDialogTest, SoftUpdateButtonOpensTheStoreAndCloses) {
  Show(UPDATE_MODE::SoftUpdate);
  dialog->btnUpdate->onClick.Invoke();
  EXPECT_EQ(openedUrls, (std::vector<std::string>{"market://details?id=com.quorvix.game"}));
  EXPECT_FALSE(Shown());
  EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"dialog_soft_update_show", "dialog_soft_update_click"}));
}

// The second click proves the button still works after the first: two store links, and two click
// events after the single show event.
TEST_F(InAppUpdateDialogTest, ForceUpdateButtonOpensTheStoreAndStaysOpen) {
  Show(UPDATE_MODE::ForceUpdate);
  dialog->btnUpdate->onClick.Invoke();
  dialog->btnUpdate->onClick.Invoke();
  EXPECT_EQ(openedUrls.size(), 2u);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"dialog_force_update_show", "dialog_force_update_click",
                                                        "dialog_force_update_click"}));
}

TEST_F(InAppUpdateDialogTest, CancelClosesWithoutOpeningTheStore) {
  Show(UPDATE_MODE::SoftUpdate);
  dialog->btnCancel->onClick.Invoke();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(openedUrls.empty());
  EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"dialog_soft_update_show", "dialog_soft_update_cancel"}));
}

TEST_F(InAppUpdateDialogTest, ShowsOneAndAHalfSecondsAfterCreationWithTheRemoteSettings) {
  // The settings exist before the dialog does, and nothing calls ShowInAppUpdateDialog: the
  // version and mode checked at the end can only have come from this component.
  world.CreateObject("PlayerDataManager").AddComponent<UpdateSettings>("999.1", UPDATE_MODE::ForceUpdate);
  CreateDialog();
  while (qv::Time::GameTime() < InAppUpdateDialog::kShowDelaySeconds - 0.05) world.Step(kFrame);
  // The loop stops just short of the delay, so a dialog that opened early fails here; the six
  // frames that follow carry the clock over it.
  EXPECT_FALSE(Shown());
  for (int frame = 0; frame < 6; ++frame) world.Step(kFrame);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(dialog->sNewVersion, "999.1");
  EXPECT_EQ(dialog->updateMode, UPDATE_MODE::ForceUpdate);
}

TEST_F(InAppUpdateDialogTest, NoRemoteSettingsNoDialog) {
  CreateDialog();
  for (int frame = 0; frame < 180; ++frame) world.Step(kFrame);
  EXPECT_FALSE(Shown());
  // The empty version shows that the dialog was not merely kept hidden: no offer ever reached it.
  EXPECT_TRUE(dialog->sNewVersion.empty());
}

}  // namespace
}  // namespace quorvix::testing
