#pragma once
// The match roster: fifty characters (entry 49 is the player's), their names by the device's
// country, the player's profile record and the remote switches other services read. One instance,
// created after SkinManager (bots draw their skins from it) and kept for the whole process.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NameDictionary.h"
#include "core/Properties.h"
#include "online/UPDATE_MODE.h"
#include "platform/engine/Singleton.h"
#include "profile/PlayerData.h"

namespace quorvix {

class ConfigData;

class PlayerDataManager : public qv::Singleton<PlayerDataManager> {
 public:
  static constexpr int kRosterSize = 50;
  static constexpr int kPlayerIndex = 49;
  static constexpr const char* PlayerSaveData = quorvix::PlayerData::PlayerSaveData;

  // Copies the remote switches and round lists in key order. A value of another type (or a missing
  // key) stops the update there with an error line: the keys before it keep their new values.
  void UpdateConfigData(const ConfigData& configData);

  // Everyone alive, unplaced and a bot again for a new match; new names when names are shown.
  void RestartGame();
  void ResetName();
  int AliveCount() const;
  // Revives dead bots from index 0 upward until `amount` characters are alive.
  void RespawnAmount(int amount);
  void ResetRank();
  // Kills the living bots with the lowest indices so that `numAlive` characters remain (the player
  // counted when alive); the bots left get Rank = numAlive.
  void KillAndKeepNumCharacterAlive(int numAlive);
  // The four best-placed characters, by Rank then roster order. On a survival map the living come
  // first, then the list is filled from the ranking.
  std::vector<Properties*> GetTop4(bool isRaceMap);

  void SavePlayerData() const;
  void LoadPlayerData();

  // What the name tag of a roster character shows: the player's flag sprite and name, or a bot's
  // name; markup in names is shown as text.
  std::string TagText(int32_t characterIndex) const;

  // Build indices of the round scenes, in order, that exist in the build.
  static std::vector<int32_t> VerifyListMap(const std::vector<int32_t>& listMap);

  std::string EditorStuff;  // the name dictionary as JSON text (scene data), read at creation
  std::string playerCountryCode;
  int32_t initialIndex = 0;
  quorvix::NameDictionary NameDictionary;
  std::vector<Properties> DinoList;
  quorvix::PlayerData PlayerData;

  static inline int32_t runningID = 0;
  static inline int32_t idleID = 0;
  static inline int32_t startFallID = 0;
  static inline int32_t jumpID = 0;

  bool forceOnline = false;
  bool showName = false;
  bool enableRotateCamera = true;
  bool enableCloseScreen = false;
  int64_t leaderboardPeriod = 30;  // seconds
  bool autoTransitScene = false;
  std::string sNewVersion;
  UPDATE_MODE updateMode = UPDATE_MODE::Disable;
  bool enableSpinnerReward = false;
  int64_t rankingMonth = 0;
  std::vector<int32_t> listSceneRound1 = {5, 6, 7, 9, 10, 11, 12, 13, 15, 16, 17};
  std::vector<int32_t> listSceneRound2 = {12, 13, 15, 16, 17};
  std::vector<int32_t> listSceneRound3 = {12, 13, 14, 16};

 protected:
  // Creation over the process's remote configuration, which also hands later updates in.
  void Initial() override;
  void OnDestroy() override;
  // The creation steps after the remote values: country, names, roster, profile.
  void Create(const ConfigData& configData);

 private:
  void InitData();
  // Falls back to "US" when the dictionary has no names for the player's country; returns the keys.
  std::vector<std::string> ResolveCountry();
  std::string GetRandName(const std::vector<std::string>& keys) const;

  bool receivesRemoteUpdates = false;
};

}  // namespace quorvix
