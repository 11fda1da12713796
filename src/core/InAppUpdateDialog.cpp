/*
 * Decides whether to offer an update and handles the player's answer. Initial hides the dialog,
 * wires its buttons and starts a delayed check, which passes the roster's published version and
 * mode to ShowInAppUpdateDialog. That stores both beside the device's own version, and the
 * comparison, the display and the tracking calls then read these stored fields, so they must be
 * set first.
 */
#include "core/InAppUpdateDialog.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "analytics/GameEventTracker.h"
#include "core/PlayerDataManager.h"
#include "online/RateMeDialog.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/services/device/Device.h"
#include "platform/ui/Button.h"
#include "profile/ToolUtils.h"

namespace quorvix {

QV_COMPONENT(InAppUpdateDialog, fields.Add("goContainer", &InAppUpdateDialog::goContainer)
                                    .Add("popup", &InAppUpdateDialog::popup)
                                    .Add("btnUpdate", &InAppUpdateDialog::btnUpdate)
                                    .Add("btnCancel", &InAppUpdateDialog::btnCancel));

void InAppUpdateDialog::Initial() {
  CloseDialog();
  if (btnUpdate) btnUpdate->onClick.AddListener([this] { UpdateInStore(); });
  if (btnCancel) btnCancel->onClick.AddListener([this] { OnClickCancel(); });
  StartRoutine(ShowAfterStartUp());
}

qv::Routine InAppUpdateDialog::ShowAfterStartUp() {
  co_await qv::WaitSeconds{kShowDelaySeconds};
  // Without a roster there is no version to compare, and the dialog just stays closed.
  if (const PlayerDataManager* roster = PlayerDataManager::Instance()) {
    ShowInAppUpdateDialog(roster->sNewVersion, roster->updateMode);
  }
}

void InAppUpdateDialog::ShowInAppUpdateDialog(const std::string& newVersion, UPDATE_MODE mode) {
  sNewVersion = newVersion;
  updateMode = mode;
  sCurrentVersion = qv::Device::Version();
  // Both conditions must hold: a newer version with the mode Disable shows nothing, and neither
  // does a forced mode when the build is up to date.
  if (updateMode != UPDATE_MODE::Disable && HasNewerVersion()) ActiveDialog();
}

bool InAppUpdateDialog::HasNewerVersion() const {
  std::vector<int32_t> newer;
  std::vector<int32_t> current;
  try {
    newer = ToolUtils::SplitStringToArrayInt(sNewVersion, '.');
    current = ToolUtils::SplitStringToArrayInt(sCurrentVersion, '.');
  } catch (const std::invalid_argument&) {
    qv::log::Warning("tvlog Version \"", sNewVersion, "\" or \"", sCurrentVersion, "\" is not numeric: no update");
    return false;
  }
  // Missing parts count as 0, so 1.2.1 is newer than 1.2 and 1.9 equals 1.9.0.
  const size_t length = std::max(newer.size(), current.size());
  // Padding to equal length matters because a lexicographical comparison ranks a shorter prefix
  // lower: without it 1.9 would count as older than 1.9.0.
  newer.resize(length, 0);
  current.resize(length, 0);
  // True when the current version sorts strictly before the new one. Parts compare as numbers, so
  // 1.9 is older than 1.10 (9 < 10), which a text comparison would get wrong; equal versions give
  // false.
  return std::lexicographical_compare(current.begin(), current.end(), newer.begin(), newer.end());
}

void InAppUpdateDialog::ActiveDialog() {
  const bool forced = updateMode == UPDATE_MODE::ForceUpdate;
  // Set on every showing, in both directions, so a soft update after a forced one gets its cancel
  // button back.
  if (btnCancel) btnCancel->gameObject().SetActive(!forced);
  if (goContainer) goContainer->SetActive(true);
  if (popup) popup->SetActive(true);
  if (forced) {
    GameEventTracker::LogDialogForceUpdateShow(sCurrentVersion, sNewVersion);
  } else {
    GameEventTracker::LogDialogSoftUpdateShow(sCurrentVersion, sNewVersion);
  }
}

void InAppUpdateDialog::CloseDialog() {
  if (popup) popup->SetActive(false);
  if (goContainer) goContainer->SetActive(false);
}

void InAppUpdateDialog::UpdateInStore() {
  qv::Device::Current().OpenURL(RateMeDialog::StorePageUrl());
  // A forced dialog is left open after the store is opened, so a player who returns without
  // updating still faces it.
  if (updateMode == UPDATE_MODE::SoftUpdate) {
    CloseDialog();
    GameEventTracker::LogDialogSoftUpdateClick(sCurrentVersion, sNewVersion);
  } else if (updateMode == UPDATE_MODE::ForceUpdate) {
    GameEventTracker::LogDialogForceUpdateClick(sCurrentVersion, sNewVersion);
  }
}

// Tracked as a soft cancel without checking the mode, because ActiveDialog hides this button for a
// forced update.
void InAppUpdateDialog::OnClickCancel() {
  CloseDialog();
  GameEventTracker::LogDialogSoftUpdateCancel(sCurrentVersion, sNewVersion);
}

}  // namespace quorvix
