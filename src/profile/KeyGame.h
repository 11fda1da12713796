#pragma once
// The preference keys of the game, and the table of every key with its kind and default.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "profile/PrefKey.h"

namespace quorvix {

class KeyGame {
 public:
  static constexpr const char* TOTAL_COIN = "TOTAL_COIN";

  static constexpr const char* PLAYED_MAP = "PLAYED_MAP";
  static constexpr const char* PLAYED_MAP_ROUND_1 = "PLAYED_MAP_ROUND_1";
  static constexpr const char* PLAYED_MAP_ROUND_2 = "PLAYED_MAP_ROUND_2";
  static constexpr const char* PLAYED_MAP_ROUND_3 = "PLAYED_MAP_ROUND_3";
  static constexpr const char* IS_COMPLETE_GUIDE = "IS_COMPLETE_GUIDE";
  static constexpr const char* COUNT_GAME_PLAY = "COUNT_GAME_PLAY";

  static constexpr const char* USER_MODEL_TYPE_CURRENT_USE = "U_MODEL_USE";
  static constexpr const char* USER_MODEL_TYPE_UNLOCKED = "U_MODEL_UN";
  static constexpr const char* UNLOCK_DRAGON_ADS = "UNLOCK_DRAGON_ADS";
  static constexpr const char* UNLOCK_BIRD_ADS = "UNLOCK_BIRD_ADS";
  static constexpr const char* USER_FACE_ID_CURRENT_USE = "U_FACE_ID_USE";
  static constexpr const char* USER_FACE_ID_UNLOCKED = "U_FACE_ID_UN";
  static constexpr const char* USER_DINO_MAT_ID_CURRENT_USE = "U_DINO_USE";
  static constexpr const char* USER_DINO_MAT_ID_UNLOCKED = "U_DINO_UN";
  static constexpr const char* USER_DRAGON_MAT_ID_CURRENT_USE = "U_DRAGON_USE";
  static constexpr const char* USER_DRAGON_MAT_ID_UNLOCKED = "U_DRAGON_UN";
  static constexpr const char* USER_BIRD_MAT_ID_CURRENT_USE = "U_BIRD_USE";
  static constexpr const char* USER_BIRD_MAT_ID_UNLOCKED = "U_BIRD_UN";
  static constexpr const char* USER_HORN_MESH_ID_CURRENT_USE = "U_HORN_MESH_USE";
  static constexpr const char* USER_HORN_MESH_ID_UNLOCKED = "U_HORN_MESH_UN";
  static constexpr const char* USER_HORN_MAT_ID_CURRENT_USE = "U_HORN_MAT_USE";
  static constexpr const char* USER_HORN_MAT_ID_UNLOCKED = "U_HORN_MAT_UN";
  static constexpr const char* USER_LIST_EMOJI_USE = "U_LIST_EMOJI_USE";
  static constexpr const char* USER_EMOJI_ID_UNLOCKED = "U_EMOJI_UN";

  static constexpr const char* CAN_ROTATE_CAMERA = "CAN_ROTATE_CAMERA";
  static constexpr const char* LANGUAGE = "LANGUAGE";  // the code chosen in the settings; absent: the system's
  static constexpr const char* IS_CHANGE_NAME_FREE = "IS_CHANGE_NAME_FREE";
  static constexpr const char* COMPLETE_DAILY_REWARD = "COMPLETE_DAILY_REWARD";
  static constexpr const char* LAST_DAILY_REWARD_NOTIFICATION_ID = "LAST_DAILY_REWARD_NOTIFICATION_ID";

  static constexpr const char* USER_ID = "TV_USER_ID";
  static constexpr const char* CURRENT_MONTH_RANK = "CURRENT_MONTH_RANK";
  static constexpr const char* OPENED_NEW_SEASON_RANKING = "OPENED_NEW_SEASON_RANKING";

  static constexpr const char* IS_FIRST_OPEN_TIME = "IS_FIRST_OPEN_TIME";
  static constexpr const char* IS_FETCH_CONFIG_SUCCESS = "IS_FETCH_CONFIG_SUCCESS";

  // Every key the game stores, including those named by other classes.
  static std::span<const PrefKey> Table();
  // The row of a key: an exact key, or a key made of a prefix row and an item id. Null when unknown.
  static const PrefKey* Find(std::string_view key);

  // Reads with the table's default. A key that is not in the table, is of another kind or has no
  // default of its own is a programming error (std::logic_error).
  static bool ReadBool(const std::string& key);
  static int32_t ReadInt(const std::string& key);
  static int64_t ReadLong(const std::string& key);
  static std::string ReadString(const std::string& key);
};

}  // namespace quorvix
