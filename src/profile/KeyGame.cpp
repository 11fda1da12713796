/*
 * Holds the fixed table of preference keys and reads values through it, so the kind and default of
 * a key are decided in one place. A read finds the key's row, checks that the row has the asked
 * kind and a default, and only then asks the store, passing that default along. Ints and strings
 * go straight to PrefsStore, while bools and 64-bit integers pass through PlayerPrefX, which
 * encodes them. The table is constant, so its rows can be handed out by pointer.
 */
#include "profile/KeyGame.h"

#include <array>
#include <stdexcept>

#include "platform/prefs/PrefsStore.h"
#include "platform/services/dailyreward/DailyRewardTimer.h"
#include "profile/BindingSave.h"
#include "profile/DateTimePlayGame.h"
#include "profile/DisplaySave.h"
#include "profile/PlayerData.h"
#include "profile/PlayerPrefX.h"
#include "profile/SettingSave.h"

namespace quorvix {
namespace {

using namespace std::string_view_literals;

// A row with this value cannot be read through the Read methods, because DefaultOf throws on it.
// All the Json rows use it, as no Read method handles that kind.
constexpr std::monostate kAbsent{};

// The type of each default must match its kind exactly, as DefaultOf asks the variant for that one
// type. Hence int32_t{0} for Int, int64_t{0} for Long and the sv suffix for String. A fourth value
// of true marks a prefix row, whose default holds for the whole family: an unlocked flag never
// written reads as false.
const std::array kTable{
    // Profile, gold and clock
    PrefKey{PlayerData::PlayerSaveData, PrefKind::Json, kAbsent},
    PrefKey{SettingSave::Key, PrefKind::Json, kAbsent},
    PrefKey{KeyGame::TOTAL_COIN, PrefKind::Int, int32_t{0}},
    PrefKey{DateTimePlayGame::DATE_INIT_KEY, PrefKind::Long, kAbsent},
    // Match flow
    PrefKey{KeyGame::PLAYED_MAP, PrefKind::String, ""sv},
    PrefKey{KeyGame::PLAYED_MAP_ROUND_1, PrefKind::Int, int32_t{0}},
    PrefKey{KeyGame::PLAYED_MAP_ROUND_2, PrefKind::Int, int32_t{0}},
    PrefKey{KeyGame::PLAYED_MAP_ROUND_3, PrefKind::Int, int32_t{0}},
    PrefKey{KeyGame::IS_COMPLETE_GUIDE, PrefKind::Bool, false},
    PrefKey{KeyGame::COUNT_GAME_PLAY, PrefKind::Int, int32_t{0}},
    PrefKey{"LAST_GAME_FPS", PrefKind::Int, int32_t{60}},
    // Appearance and inventory
    PrefKey{KeyGame::USER_MODEL_TYPE_CURRENT_USE, PrefKind::Int, int32_t{0}},
    PrefKey{KeyGame::USER_MODEL_TYPE_UNLOCKED, PrefKind::Bool, false, true},
    PrefKey{KeyGame::UNLOCK_DRAGON_ADS, PrefKind::Int, int32_t{0}},
    PrefKey{KeyGame::UNLOCK_BIRD_ADS, PrefKind::Int, int32_t{0}},
    PrefKey{KeyGame::USER_FACE_ID_CURRENT_USE, PrefKind::String, "01"sv},
    PrefKey{KeyGame::USER_FACE_ID_UNLOCKED, PrefKind::Bool, false, true},
    PrefKey{KeyGame::USER_DINO_MAT_ID_CURRENT_USE, PrefKind::String, "00"sv},
    PrefKey{KeyGame::USER_DINO_MAT_ID_UNLOCKED, PrefKind::Bool, false, true},
    PrefKey{KeyGame::USER_DRAGON_MAT_ID_CURRENT_USE, PrefKind::String, "22"sv},
    PrefKey{KeyGame::USER_DRAGON_MAT_ID_UNLOCKED, PrefKind::Bool, false, true},
    PrefKey{KeyGame::USER_BIRD_MAT_ID_CURRENT_USE, PrefKind::String, "00"sv},
    PrefKey{KeyGame::USER_BIRD_MAT_ID_UNLOCKED, PrefKind::Bool, false, true},
    PrefKey{KeyGame::USER_HORN_MESH_ID_CURRENT_USE, PrefKind::String, "02"sv},
    PrefKey{KeyGame::USER_HORN_MESH_ID_UNLOCKED, PrefKind::Bool, false, true},
    PrefKey{KeyGame::USER_HORN_MAT_ID_CURRENT_USE, PrefKind::String, "22"sv},
    PrefKey{KeyGame::USER_HORN_MAT_ID_UNLOCKED, PrefKind::Bool, false, true},
    PrefKey{KeyGame::USER_LIST_EMOJI_USE, PrefKind::String, "00,01,02,03"sv},
    PrefKey{KeyGame::USER_EMOJI_ID_UNLOCKED, PrefKind::Bool, false, true},
    // Lobby, name and daily reward; the camera default comes from the remote settings
    PrefKey{KeyGame::CAN_ROTATE_CAMERA, PrefKind::Bool, kAbsent},
    PrefKey{KeyGame::LANGUAGE, PrefKind::String, kAbsent},
    PrefKey{BindingSave::Key, PrefKind::String, kAbsent},
    PrefKey{DisplaySave::Key, PrefKind::Json, kAbsent},
    PrefKey{KeyGame::IS_CHANGE_NAME_FREE, PrefKind::Bool, true},
    PrefKey{KeyGame::COMPLETE_DAILY_REWARD, PrefKind::Bool, false},
    PrefKey{KeyGame::LAST_DAILY_REWARD_NOTIFICATION_ID, PrefKind::String, ""sv},
    PrefKey{qv::DailyRewardTimer::kLastClaimedDayKey, PrefKind::Int, int32_t{0}},
    PrefKey{qv::DailyRewardTimer::kLastClaimTimeKey, PrefKind::Long, int64_t{0}},
    // Leaderboard
    PrefKey{KeyGame::USER_ID, PrefKind::String, kAbsent},
    PrefKey{KeyGame::CURRENT_MONTH_RANK, PrefKind::Long, int64_t{202205}},
    PrefKey{KeyGame::OPENED_NEW_SEASON_RANKING, PrefKind::Bool, true},
    PrefKey{"IsFoundUserInRemote", PrefKind::Bool, kAbsent},
    PrefKey{"IsSyncedData", PrefKind::Bool, false},
    PrefKey{"LAST_TIME_FETCH_LEADERBOARD", PrefKind::Long, int64_t{0}},
    // Remote configuration, prompts, ads and analytics
    PrefKey{KeyGame::IS_FIRST_OPEN_TIME, PrefKind::Bool, true},
    PrefKey{KeyGame::IS_FETCH_CONFIG_SUCCESS, PrefKind::Bool, kAbsent},
    PrefKey{"RATE_ME_NEVER_SHOW", PrefKind::Bool, false},
    PrefKey{"LAST_TIME_SHOW_RATE", PrefKind::Long, int64_t{0}},
    PrefKey{"IS_SHOWED_NATIVE_RATE", PrefKind::Bool, false},
    PrefKey{"BUSINESS_GAME_PLAY_COUNT", PrefKind::Int, int32_t{0}},
    PrefKey{"BUSINESS_INTERS_SHOW_COUNT", PrefKind::Int, int32_t{0}},
};

// T and kind have to agree, and the Read methods pass them in matching pairs.
// ReadInt("TOTAL_COIN") finds an Int row and its default 0; ReadLong on that key throws at the
// kind check, and ReadBool("CAN_ROTATE_CAMERA") passes that check but throws for want of a
// default.
template <typename T>
T DefaultOf(const std::string& key, PrefKind kind) {
  const PrefKey* row = KeyGame::Find(key);
  if (row == nullptr) throw std::logic_error("preference key not in the table: " + key);
  if (row->kind != kind) throw std::logic_error("preference key of another kind: " + key);
  const T* value = std::get_if<T>(&row->defaultValue);
  if (value == nullptr) throw std::logic_error("preference key without a default: " + key);
  return *value;
}

}  // namespace

std::span<const PrefKey> KeyGame::Table() { return kTable; }

// Exact rows are tried before prefixes, so a full key wins over a family whose prefix it happens
// to begin with. The returned pointer leads into the constant table and must not be freed.
const PrefKey* KeyGame::Find(std::string_view key) {
  for (const PrefKey& row : kTable) {
    if (!row.isPrefix && row.key == key) return &row;
  }
  for (const PrefKey& row : kTable) {
    // The key must be longer than the prefix: "U_DINO_UN05" matches the row "U_DINO_UN", while the
    // bare prefix is unknown. The tail is not compared with real item ids. No prefix in the table
    // begins with another, so their order does not matter; a new prefix that broke this would make
    // it matter.
    if (row.isPrefix && key.size() > row.key.size() && key.starts_with(row.key)) return &row;
  }
  return nullptr;
}

// The default is worked out before the store is asked, so a key that is not in the table throws
// even when a value is stored under it. The other three readers work the same way.
bool KeyGame::ReadBool(const std::string& key) {
  return PlayerPrefX::GetBool(key, DefaultOf<bool>(key, PrefKind::Bool));
}

int32_t KeyGame::ReadInt(const std::string& key) {
  return qv::PrefsStore::Current().GetInt(key, DefaultOf<int32_t>(key, PrefKind::Int));
}

// The default serves twice here: for an absent value and, by the rule of GetLong, for stored text
// that is not a 64-bit integer.
int64_t KeyGame::ReadLong(const std::string& key) {
  return PlayerPrefX::GetLong(key, DefaultOf<int64_t>(key, PrefKind::Long));
}

std::string KeyGame::ReadString(const std::string& key) {
  return qv::PrefsStore::Current().GetString(key, std::string(DefaultOf<std::string_view>(key, PrefKind::String)));
}

}  // namespace quorvix
