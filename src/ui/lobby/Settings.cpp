/*
 * Keeps three copies of each choice in step: the toggle on screen, the stored value and the live
 * switch in audio, vibration or CanRotateCamera. Start fills toggles and switches from storage;
 * after that a toggle's listener applies its new value and stores it. Music, sound and vibration
 * share one record, SettingSave::playerData, while camera rotation has its own preference key and
 * bypasses SaveFlags. Pages and tabs are matched by index.
 */
#include "ui/lobby/Settings.h"

#include "analytics/GameEventTracker.h"
#include "core/PlayerDataManager.h"
#include "online/RateMeDialog.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "profile/SettingSave.h"
#include "ui/AudioManager.h"
#include "ui/Vibration.h"

namespace quorvix {

QV_COMPONENT(Settings, fields.Add("toggleSound", &Settings::toggleSound)
                           .Add("toggleMusic", &Settings::toggleMusic)
                           .Add("toggleVibrate", &Settings::toggleVibrate)
                           .Add("toggleRotateCamera", &Settings::toggleRotateCamera)
                           .Add("SettingPanel", &Settings::SettingPanel)
                           .Add("SettingButton", &Settings::SettingButton)
                           .Add("btnClose", &Settings::btnClose)
                           .Add("btnRateUs", &Settings::btnRateUs)
                           .Add("ChangeLanguagePanel", &Settings::ChangeLanguagePanel)
                           .Add("btnLanguage", &Settings::btnLanguage)
                           .Add("btnCloseLanguage", &Settings::btnCloseLanguage)
                           .Add("pages", &Settings::pages)
                           .Add("pageTabs", &Settings::pageTabs)
                           .Add("tabColor", &Settings::tabColor)
                           .Add("selectedTabColor", &Settings::selectedTabColor));

void Settings::Awake() {
  if (SettingButton) SettingButton->onClick.AddListener([this] { OpenSettings(); });
  if (btnClose) btnClose->onClick.AddListener([this] { CloseSettings(); });
  if (btnRateUs) {
    btnRateUs->onClick.AddListener([] {
      if (RateMeDialog* rate = RateMeDialog::Instance()) rate->RateMeInStore();
    });
  }
  if (btnLanguage) btnLanguage->onClick.AddListener([this] { OpenLanguages(); });
  if (btnCloseLanguage) btnCloseLanguage->onClick.AddListener([this] { CloseLanguages(); });
  for (size_t page = 0; page < pageTabs.size(); ++page) {
    // page is captured by value, so each tab keeps its own index after the loop has moved on.
    if (pageTabs[page]) pageTabs[page]->onClick.AddListener([this, page] { ShowPage(page); });
  }
  if (toggleSound) toggleSound->onValueChanged.AddListener([this](bool on) {
      ApplySound(on);
      SaveFlags();
    });
  if (toggleMusic) toggleMusic->onValueChanged.AddListener([this](bool on) {
      ApplyMusic(on);
      SaveFlags();
    });
  if (toggleVibrate) toggleVibrate->onValueChanged.AddListener([this](bool on) {
      ApplyVibrate(on);
      SaveFlags();
    });
  if (toggleRotateCamera) {
    toggleRotateCamera->onValueChanged.AddListener([](bool on) {
      CanRotateCamera = on;
      PlayerPrefX::SetBool(KeyGame::CAN_ROTATE_CAMERA, on);
    });
  }
}

void Settings::Start() { LoadToggles(); }

void Settings::LoadToggles() {
  const SettingData& record = SettingSave::playerData;
  const PlayerDataManager* roster = PlayerDataManager::Instance();
  // The default counts when the player has stored no choice: with no roster it is true, otherwise
  // it is the roster's flag. It is not written back here, so such a player follows the flag again
  // at the next start; a stored true wins over a flag of false.
  const bool remoteDefault = !roster || roster->enableRotateCamera;
  CanRotateCamera = PlayerPrefX::GetBool(KeyGame::CAN_ROTATE_CAMERA, remoteDefault);
  // Set without notifying, because a listener would call SaveFlags, which reads all three toggles:
  // loading music would then write the not yet loaded sound and vibration toggles over the record.
  if (toggleMusic) toggleMusic->SetIsOnWithoutNotify(record.Music);
  if (toggleSound) toggleSound->SetIsOnWithoutNotify(record.SoundFx);
  if (toggleVibrate) toggleVibrate->SetIsOnWithoutNotify(record.Vibrate);
  if (toggleRotateCamera) toggleRotateCamera->SetIsOnWithoutNotify(CanRotateCamera);
  // With the listeners silent, the stored values have to be applied here.
  ApplyMusic(record.Music);
  ApplySound(record.SoundFx);
  ApplyVibrate(record.Vibrate);
  const auto onOff = [](bool on) { return on ? "on" : "off"; };
  qv::log::Info("Settings: music ", onOff(record.Music), ", sound ", onOff(record.SoundFx), ", vibration ",
                onOff(record.Vibrate), ", camera turning ", onOff(CanRotateCamera));
}

void Settings::ApplySound(bool on) {
  // The audio side takes a muted flag, the opposite of the toggle, hence the negation.
  if (AudioManager* audio = AudioManager::Instance()) audio->SetSoundFXMuted(!on);
}

void Settings::ApplyMusic(bool on) {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicMuted(!on);
}

void Settings::ApplyVibrate(bool on) { Vibration::CanVibrate = on; }

void Settings::SaveFlags() {
  SettingData& record = SettingSave::playerData;
  if (toggleMusic) record.Music = toggleMusic->isOn();
  if (toggleSound) record.SoundFx = toggleSound->isOn();
  if (toggleVibrate) record.Vibrate = toggleVibrate->isOn();
  SettingSave::Save();
}

// Page 1 of 3 shows index 1 and hides 0 and 2; a number past the end hides every page. Null
// entries are skipped but keep their place, so the indexes of pages and tabs stay matched.
void Settings::ShowPage(size_t page) {
  for (size_t index = 0; index < pages.size(); ++index) {
    if (pages[index]) pages[index]->SetActive(index == page);
  }
  for (size_t index = 0; index < pageTabs.size(); ++index) {
    if (!pageTabs[index]) continue;
    if (auto* image = pageTabs[index]->GetComponent<qv::Image>()) image->color = index == page ? selectedTabColor : tabColor;
  }
}

void Settings::OpenSettings() {
  // Done before the panel is shown, so the page left open last time does not appear first.
  ShowPage(0);
  if (SettingPanel) SettingPanel->SetActive(true);
  GameEventTracker::LogScreenViewSetting();
}

void Settings::CloseSettings() {
  if (SettingPanel) SettingPanel->SetActive(false);
  SettingSave::Save();
}

void Settings::OpenLanguages() {
  if (ChangeLanguagePanel) ChangeLanguagePanel->SetActive(true);
}

void Settings::CloseLanguages() {
  if (ChangeLanguagePanel) ChangeLanguagePanel->SetActive(false);
}

// These save the record as it stands and do not reread the toggles, whose listeners have already
// copied them into it.
void Settings::OnDisable() { SettingSave::Save(); }
void Settings::OnDestroy() { SettingSave::Save(); }
void Settings::OnApplicationQuit() { SettingSave::Save(); }

}  // namespace quorvix
