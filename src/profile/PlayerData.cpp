/*
 * Keeps the player's progress and its stored copy in step. Each method that changes the record
 * ends in Save, which writes the whole record, and Load turns that text back into a record,
 * bringing a stray level back into range on the way. Level, ReqExp and Exp belong together: ReqExp
 * comes from the level's entry in the table, and Exp counts towards it within that level.
 */
#include "profile/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonLimits.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "profile/GameData.h"

namespace quorvix {
namespace {

// Of a damaged record, the log shows the start.
constexpr size_t kShownTextLength = 200;

// Levels set in code stay in the table; this holds the lookup there whatever the caller passes.
int32_t ReqExpAt(int32_t level) { return GameData::ReqExp[std::clamp(level, 0, GameData::MaxLevel)]; }

// The 64-bit sum of two 32-bit values cannot overflow, so 2147483647 + 1 stays at 2147483647
// instead of wrapping to a negative number.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + b;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Each number form is clamped in its own type before the cast, since casting an out-of-range
// double to an integer is undefined. 2.9 is read as 2 and 1e12 as 2147483647. On false the field
// is untouched, which lets FromJson choose a fallback.
bool ReadMember(const nlohmann::json& record, const char* name, int32_t& field) {
  auto member = record.find(name);
  if (member == record.end() || !member->is_number()) return false;
  if (member->is_number_float()) {
    field = static_cast<int32_t>(std::clamp<double>(member->get<double>(), std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  } else if (member->is_number_unsigned()) {
    field = static_cast<int32_t>(std::min<uint64_t>(member->get<uint64_t>(), std::numeric_limits<int32_t>::max()));
  } else {
    field = static_cast<int32_t>(std::clamp<int64_t>(member->get<int64_t>(), std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
  }
  return true;
}

}  // namespace

bool PlayerData::IncreaseEXP(int32_t exp) {
  Exp = SaturatingAdd(Exp, exp);
  bool levelGained = false;
  // With Exp 90 of 100, a gain of 30 makes 120: the level rises by one, Exp restarts at 0 and
  // ReqExp takes the new level's value.
  if (Exp >= ReqExp) {
    if (Level < GameData::MaxLevel) {
      Exp = 0;
      Level += 1;
      ReqExp = ReqExpAt(Level);
      levelGained = true;
    } else {
      Exp = ReqExp;
    }
  }
  Save();
  return levelGained;
}

void PlayerData::SetLevel(double amount) {
  // std::clamp would let NaN through, and casting it to an integer is undefined.
  if (std::isnan(amount)) amount = 1;
  // The bound lies one past the last level so that level can be full: MaxLevel + 1 becomes
  // MaxLevel with a fraction of 1, which makes Exp equal to ReqExp.
  const double clamped = std::clamp(amount, 1.0, static_cast<double>(GameData::MaxLevel + 1));
  Level = std::min(static_cast<int32_t>(clamped), GameData::MaxLevel);
  ReqExp = ReqExpAt(Level);
  // ReqExp must already be the new level's. If that is 200, an amount of 3.25 gives level 3 and
  // Exp 50.
  Exp = static_cast<int32_t>((clamped - Level) * ReqExp);
  Save();
}

double PlayerData::GetLevelDouble() const {
  // Without a positive requirement there is no fraction to compute, and this avoids a division by
  // zero.
  if (ReqExp <= 0) return Level;
  return Level + static_cast<double>(Exp) / ReqExp;
}

void PlayerData::SetTrophy(int32_t trophy) {
  Trophy = trophy;
  Save();
}

void PlayerData::AddTrophy(int32_t amount) {
  Trophy = std::max(0, SaturatingAdd(Trophy, amount));
  Save();
}

std::string PlayerData::ToJson() const {
  nlohmann::ordered_json record;
  record["TotalGold"] = TotalGold;
  record["Level"] = Level;
  record["ReqExp"] = ReqExp;
  record["Exp"] = Exp;
  record["SkinIndex"] = SkinIndex;
  record["OpenedIndex"] = OpenedIndex;
  record["Trophy"] = Trophy;
  return record.dump();
}

PlayerData PlayerData::FromJson(std::string_view text) {
  PlayerData data;
  std::string problem;
  const nlohmann::json record = qv::JsonLimits{}.Parse(text, problem).value_or(nlohmann::json());
  // A failed parse becomes a null value, so it takes this branch too. Nothing is saved here, so
  // the damaged text stays stored until the next Save.
  if (!record.is_object()) {
    qv::log::Error("PlayerData: the stored profile is not a JSON object; starting a new one: ",
                   problem.empty() ? text.substr(0, kShownTextLength) : problem);
    return data;
  }
  // The level is read first because the fallback for ReqExp depends on it, and ReqExp in turn
  // bounds a repaired Exp.
  ReadMember(record, "Level", data.Level);
  const bool levelInTable = data.Level >= 1 && data.Level <= GameData::MaxLevel;
  if (!levelInTable) {
    const int32_t stored = data.Level;
    data.Level = std::clamp(stored, 1, GameData::MaxLevel);
    qv::log::Warning("PlayerData: the stored level ", stored, " is outside the table; read as ", data.Level);
  }
  // A level without its requirement takes the table's, so the next level-up stays on the curve; so
  // does a level brought back into the table, whose stored requirement belonged to another level.
  if (!ReadMember(record, "ReqExp", data.ReqExp) || !levelInTable) data.ReqExp = ReqExpAt(data.Level);
  ReadMember(record, "Exp", data.Exp);
  if (!levelInTable) data.Exp = std::clamp(data.Exp, 0, data.ReqExp);
  ReadMember(record, "Trophy", data.Trophy);
  return data;
}

void PlayerData::Save() const { qv::PrefsStore::Current().SetString(PlayerSaveData, ToJson()); }

PlayerData PlayerData::Load() {
  const std::string text = qv::PrefsStore::Current().GetString(PlayerSaveData, "");
  if (text.empty()) {
    qv::log::Info("Load failed");
    return PlayerData{};
  }
  return FromJson(text);
}

}  // namespace quorvix
