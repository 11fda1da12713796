#include "ui/lobby/Settings.h"

#include <string>

#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Toggle.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "profile/SettingData.h"
#include "profile/SettingSave.h"
#include "ui/UiFixture.h"
#include "ui/Vibration.h"

namespace quorvix::testing {
namespace {

class SettingsTest : public UiFixture {
 protected:
  SettingsTest() {
    SettingSave::playerData = SettingData();
    SettingSave::playerData.PlayerName = "Rex";
    SettingSave::Save();
  }
  ~SettingsTest() override { SettingSave::playerData = SettingData(); }

  qv::Toggle& Row(const std::string& name, float y) {
    qv::RectTransform& row = Element(name, canvas.transform(), {960, y}, {800, 100});
    return row.gameObject().AddComponent<qv::Toggle>();
  }

  Settings& CreatePanel() {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& object = world.CreateObject("Settings");
    object.SetActive(false);
    settings = &object.AddComponent<Settings>();
    settings->SettingPanel = &world.CreateObject("Window");
    settings->toggleMusic = &Row("Music", 800);
    settings->toggleSound = &Row("Sound", 650);
    settings->toggleVibrate = &Row("Vibration", 500);
    settings->toggleRotateCamera = &Row("Camera", 350);
    object.SetActive(true);
    return *settings;
  }

  // The record as the store holds it.
  static SettingData Stored() {
    return SettingData::FromJson(qv::PrefsStore::Current().GetString(SettingSave::Key, ""), SettingData());
  }

  Settings* settings = nullptr;
};

// The toggles start from the stored record and apply it; a toggle the player turns applies and is
// stored at once; the camera's own preference is written only when the player turns it.
TEST_F(SettingsTest, TogglesStartFromTheRecordAndEachChangeIsStoredAtOnce) {
  SettingSave::playerData.Music = false;
  CreateAudio();
  CreatePanel();
  Step();
  EXPECT_FALSE(settings->toggleMusic->isOn());
  EXPECT_TRUE(settings->toggleSound->isOn());
  EXPECT_TRUE(audio->IsMusicMuted()) << "the stored setting applies when the lobby starts";
  EXPECT_FALSE(qv::PrefsStore::Current().HasKey(KeyGame::CAN_ROTATE_CAMERA));

  Click({960, 500});
  EXPECT_FALSE(Vibration::CanVibrate);
  EXPECT_FALSE(Stored().Vibrate);
  Click({960, 800});
  EXPECT_FALSE(audio->IsMusicMuted());
  EXPECT_TRUE(Stored().Music);
  Click({960, 350});
  EXPECT_FALSE(Settings::CanRotateCamera);
  EXPECT_FALSE(PlayerPrefX::GetBool(KeyGame::CAN_ROTATE_CAMERA, true));
  Vibration::CanVibrate = true;
  Settings::CanRotateCamera = true;
}

// What the record holds reaches the store when the panel closes, and when the game quits.
TEST_F(SettingsTest, TheRecordIsSavedOnCloseAndOnQuit) {
  CreatePanel();
  Step();
  settings->OpenSettings();
  SettingSave::playerData.SoundFx = false;
  settings->CloseSettings();
  EXPECT_FALSE(Stored().SoundFx);
  EXPECT_FALSE(settings->SettingPanel->activeSelf());

  SettingSave::playerData.PlayerName = "Rex Quits";
  world.NotifyApplicationQuit();
  EXPECT_EQ(Stored().PlayerName, "Rex Quits");
}

}  // namespace
}  // namespace quorvix::testing
