/*
 * Holds the settings in a static record that Create fills, Load overlays with the stored text and
 * Save writes back.
 */
#include "profile/SettingSave.h"

#include "platform/prefs/PrefsStore.h"

namespace quorvix {

SettingData SettingSave::playerData;
std::string SettingSave::NameDefault = "#";

void SettingSave::Create(std::string_view deviceUniqueIdentifier) {
  // A shorter identifier is used whole: "ab" gives "#ab".
  NameDefault = "#" + std::string(deviceUniqueIdentifier.substr(0, 5));
  playerData = SettingData{};
  playerData.PlayerName = NameDefault;
}

void SettingSave::Save() { qv::PrefsStore::Current().SetString(Key, playerData.ToJson()); }

void SettingSave::Load() {
  const std::string text = qv::PrefsStore::Current().GetString(Key, "");
  if (text.empty()) return;
  // The current record serves as base, so a stored text without a name keeps the one from Create.
  playerData = SettingData::FromJson(text, playerData);
}

}  // namespace quorvix
