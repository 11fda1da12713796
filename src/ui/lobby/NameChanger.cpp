/*
 * Checks a typed name, asks for a video once the free change is spent, then carries the name to
 * the saved profile, the lobby label and the leaderboard. The apply button and the name preset
 * before the lobby starts both go through OnApplyPressed, which checks the text before any video;
 * ApplyingName checks it again and does the writing. isChangeNameFree picks the path: it is read
 * from the preferences on each enable and cleared when a name is applied.
 */
#include "ui/lobby/NameChanger.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "online/LeaderboardController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "profile/SettingSave.h"
#include "ui/Popup.h"
#include "ui/ToastUIScript.h"

namespace quorvix {

QV_COMPONENT(NameChanger, fields.Add("btnOpenNCPanel", &NameChanger::btnOpenNCPanel)
                              .Add("MenuName", &NameChanger::MenuName)
                              .Add("NamePanel", &NameChanger::NamePanel)
                              .Add("popupChangeName", &NameChanger::popupChangeName)
                              .Add("PanelName", &NameChanger::PanelName)
                              .Add("btnApplyName", &NameChanger::btnApplyName)
                              .Add("btnCloseNamePanel", &NameChanger::btnCloseNamePanel)
                              .Add("btnSettingsNameChange", &NameChanger::btnSettingsNameChange)
                              .Add("goChangeNameFree", &NameChanger::goChangeNameFree)
                              .Add("goChangeNameAds", &NameChanger::goChangeNameAds));

std::optional<std::string> NameChanger::nameTypedWhenLobbyStarts;

namespace {

// Long enough for the panel's opening to be seen, as a person would take to type.
constexpr float kTypingSeconds = 1.5f;

// UTF-8 gives the second and later bytes of a character the top bits 10, so masking with 0xC0
// leaves 0x80 for those and something else for a first byte.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts first bytes rather than all bytes, so an accented letter is not counted twice: "é" is
// 0xC3 0xA9, of which 0xC3 counts and 0xA9 does not, giving 1.
size_t CodePointCount(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

bool IsControl(char c) {
  // Where char is signed, bytes from 0x80 up are negative and would pass the test below 0x20; the
  // cast keeps non-ASCII letters from being refused as control characters.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string NameChanger::RefusalOf(const std::string& name) {
  // all_of is true for an empty range, so this one test refuses both "" and a name of spaces
  // alone.
  if (std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; })) return "Script/Name is empty";
  if (CodePointCount(name) > static_cast<size_t>(kMaxNameLength)) return "Script/Name is too long";
  if (std::any_of(name.begin(), name.end(), IsControl)) return "Script/Name has hidden characters";
  return "";
}

void NameChanger::Awake() {
  if (btnOpenNCPanel) btnOpenNCPanel->onClick.AddListener([this] { OpenChangeNamePanel(); });
  if (btnSettingsNameChange) btnSettingsNameChange->onClick.AddListener([this] { OpenChangeNamePanel(); });
  if (btnApplyName) btnApplyName->onClick.AddListener([this] { OnApplyPressed(); });
  if (btnCloseNamePanel) btnCloseNamePanel->onClick.AddListener([this] { CloseChangeNamePanel(); });
  if (PanelName) PanelName->characterLimit = kMaxNameLength;
}

void NameChanger::Start() {
  UpdateMenuNameUI(SettingSave::playerData.PlayerName);
  if (PanelName) PanelName->SetTextWithoutNotify(SettingSave::playerData.PlayerName);
  if (nameTypedWhenLobbyStarts) StartRoutine(TypeNameAndApply(*nameTypedWhenLobbyStarts));
}

void NameChanger::OnEnable() {
  isChangeNameFree = PlayerPrefX::GetBool(KeyGame::IS_CHANGE_NAME_FREE, true);
  RefreshMarkers();
}

void NameChanger::OpenChangeNamePanel() {
  if (NamePanel) NamePanel->SetActive(true);
  if (PanelName) PanelName->SetTextWithoutNotify(SettingSave::playerData.PlayerName);
}

void NameChanger::CloseChangeNamePanel() {
  if (popupChangeName) {
    popupChangeName->Close();
  } else if (NamePanel) {
    NamePanel->SetActive(false);
  }
}

void NameChanger::OnApplyPressed() {
  const std::string name = PanelName ? PanelName->text() : std::string();
  // Checked before the video so that nobody watches one for a name that is then refused.
  if (const std::string refusal = RefusalOf(name); !refusal.empty()) {
    ToastUIScript::ShowToast(
        qv::LocalizationTable::Current().Get(refusal, {{"MAX", std::to_string(kMaxNameLength)}}));
    return;
  }
  if (isChangeNameFree) {
    ApplyingName();
    return;
  }
  // A skipped or missing video changes nothing; the ad service says why in its own toast.
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->ShowRewarded([this] { ApplyingName(); }, {}, {}, TelvaneEventTracker::AdsType::ChangeName,
                      TelvaneEventTracker::AdsSource::Lobby, true);
  }
}

void NameChanger::ApplyingName() {
  // Read and checked afresh, because on the paid path this runs from the video's callback and the
  // field may have changed since the button was pressed.
  const std::string name = PanelName ? PanelName->text() : std::string();
  if (!RefusalOf(name).empty()) return;
  CloseChangeNamePanel();
  SettingSave::playerData.UpdateName(name);
  UpdateMenuNameUI(name);
  if (LeaderboardController* leaderboard = LeaderboardController::Instance()) leaderboard->UpdateUserNameAsync(name);
  isChangeNameFree = false;
  PlayerPrefX::SetBool(KeyGame::IS_CHANGE_NAME_FREE, false);
  RefreshMarkers();
}

void NameChanger::UpdateMenuNameUI(const std::string& name) {
  // Escaped for the label alone, so markup typed in a name shows as plain characters; the profile
  // and the leaderboard are given the raw text.
  if (MenuName) MenuName->text = qv::RichText::Escape(name);
}

void NameChanger::RefreshMarkers() {
  if (goChangeNameFree) goChangeNameFree->SetActive(isChangeNameFree);
  if (goChangeNameAds) goChangeNameAds->SetActive(!isChangeNameFree);
}

qv::Routine NameChanger::TypeNameAndApply(std::string name) {
  // Opened first because opening puts the saved name in the field and would overwrite the typed
  // one.
  OpenChangeNamePanel();
  if (PanelName) PanelName->SetText(std::move(name));
  co_await qv::WaitSeconds{kTypingSeconds};
  OnApplyPressed();
}

}  // namespace quorvix
