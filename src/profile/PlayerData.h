#pragma once
// The player's profile record: level, experience and trophies. Every change is stored at once
// under PlayerSaveData as JSON whose members keep the order of the fields below.
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvix {

class PlayerData {
 public:
  static constexpr const char* PlayerSaveData = "PlayerSaveData";

  int32_t TotalGold = 0;  // written, never read: the balance is CoinManager's
  int32_t Level = 1;
  int32_t ReqExp = 100;  // GameData::ReqExp[Level]
  int32_t Exp = 0;
  int32_t SkinIndex = 0;    // written, never read
  int32_t OpenedIndex = 0;  // written, never read
  int32_t Trophy = 0;

  // Adds experience; true when a level was gained (at most one per call, the surplus dropped).
  // The last level of the table gains no further level: its experience fills up to ReqExp.
  bool IncreaseEXP(int32_t exp);
  // Level from the whole part, experience from the fraction; clamped to levels 1..MaxLevel.
  void SetLevel(double amount);
  double GetLevelDouble() const;
  void SetTrophy(int32_t trophy);
  void AddTrophy(int32_t amount);  // never below 0

  std::string ToJson() const;
  // Members that are missing or not numbers keep the new-record values (a missing ReqExp follows
  // the level). Text that is not a JSON object gives a new record and an error line.
  static PlayerData FromJson(std::string_view text);

  void Save() const;
  // Absent or empty: a new record and the line "Load failed".
  static PlayerData Load();
};

}  // namespace quorvix
