/*
 * Checks the KeyGame table that gives stored preference keys their kind and default. The typed
 * Read functions return the stored value if there is one and otherwise the key's default, and they
 * throw when the key has no default, is of another kind or is unknown. Find resolves a key to its
 * table row, including item keys made of a prefix and an id.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "MemoryStoreFixture.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"

namespace quorvix {
namespace {

class KeyGameTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the store is installed anew before
  // each test body runs.
  qv::MemoryPrefsStore& store = testing::InstallMemoryStore();
};

TEST_F(KeyGameTest, FreshStoreReadsTheDefaultOfEveryKind) {
  struct BoolCase {
    const char* key;
    bool expected;
  };
  // Several booleans default to true, so a missing value must not simply be read as false. The
  // literal keys with an id at the end have their default looked up in the same way as the named
  // ones.
  for (BoolCase c : {BoolCase{KeyGame::IS_CHANGE_NAME_FREE, true}, BoolCase{KeyGame::OPENED_NEW_SEASON_RANKING, true},
                     BoolCase{KeyGame::IS_FIRST_OPEN_TIME, true}, BoolCase{KeyGame::IS_COMPLETE_GUIDE, false},
                     BoolCase{KeyGame::COMPLETE_DAILY_REWARD, false}, BoolCase{"IsSyncedData", false},
                     BoolCase{"RATE_ME_NEVER_SHOW", false}, BoolCase{"U_MODEL_UN1", false},
                     BoolCase{"U_DINO_UN05", false}, BoolCase{"U_EMOJI_UN00", false}}) {
    EXPECT_EQ(KeyGame::ReadBool(c.key), c.expected) << c.key;
  }

  struct IntCase {
    const char* key;
    int32_t expected;
  };
  for (IntCase c : {IntCase{KeyGame::TOTAL_COIN, 0}, IntCase{"LAST_GAME_FPS", 60},
                    IntCase{KeyGame::USER_MODEL_TYPE_CURRENT_USE, 0}, IntCase{KeyGame::PLAYED_MAP_ROUND_3, 0},
                    IntCase{KeyGame::UNLOCK_BIRD_ADS, 0}}) {
    EXPECT_EQ(KeyGame::ReadInt(c.key), c.expected) << c.key;
  }

  EXPECT_EQ(KeyGame::ReadLong(KeyGame::CURRENT_MONTH_RANK), 202205);
  EXPECT_EQ(KeyGame::ReadLong("LAST_TIME_SHOW_RATE"), 0);

  struct StringCase {
    const char* key;
    const char* expected;
  };
  // Ids are kept as text, so the leading zero counts: "01" and "1" would be different values.
  for (StringCase c : {StringCase{KeyGame::USER_FACE_ID_CURRENT_USE, "01"},
                       StringCase{KeyGame::USER_DINO_MAT_ID_CURRENT_USE, "00"},
                       StringCase{KeyGame::USER_DRAGON_MAT_ID_CURRENT_USE, "22"},
                       StringCase{KeyGame::USER_BIRD_MAT_ID_CURRENT_USE, "00"},
                       StringCase{KeyGame::USER_HORN_MESH_ID_CURRENT_USE, "02"},
                       StringCase{KeyGame::USER_HORN_MAT_ID_CURRENT_USE, "22"},
                       StringCase{KeyGame::USER_LIST_EMOJI_USE, "00,01,02,03"}, StringCase{KeyGame::PLAYED_MAP, ""}}) {
    EXPECT_EQ(KeyGame::ReadString(c.key), c.expected) << c.key;
  }
}

TEST_F(KeyGameTest, StoredValuesWinOverDefaults) {
  // Each stored value differs from its key's default, such as 31 against 60 and "07" against "01",
  // so a read that fell back to the default would fail. Booleans and longs are written through
  // PlayerPrefX, so ReadBool and ReadLong must understand the form it stores.
  PlayerPrefX::SetBool(KeyGame::IS_CHANGE_NAME_FREE, false);
  store.SetInt("LAST_GAME_FPS", 31);
  PlayerPrefX::SetLong(KeyGame::CURRENT_MONTH_RANK, 202312);
  store.SetString(KeyGame::USER_FACE_ID_CURRENT_USE, "07");
  EXPECT_FALSE(KeyGame::ReadBool(KeyGame::IS_CHANGE_NAME_FREE));
  EXPECT_EQ(KeyGame::ReadInt("LAST_GAME_FPS"), 31);
  EXPECT_EQ(KeyGame::ReadLong(KeyGame::CURRENT_MONTH_RANK), 202312);
  EXPECT_EQ(KeyGame::ReadString(KeyGame::USER_FACE_ID_CURRENT_USE), "07");
}

TEST_F(KeyGameTest, ItemKeysResolveThroughTheirPrefix) {
  // The row found is the one of the prefix, so its key is shorter than the key asked for, and
  // isPrefix tells the caller so.
  const PrefKey* face = KeyGame::Find("U_FACE_ID_UN12");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->key, KeyGame::USER_FACE_ID_UNLOCKED);
  EXPECT_TRUE(face->isPrefix);

  const PrefKey* current = KeyGame::Find(KeyGame::USER_FACE_ID_CURRENT_USE);
  ASSERT_NE(current, nullptr);
  EXPECT_FALSE(current->isPrefix);

  EXPECT_EQ(KeyGame::Find(KeyGame::USER_FACE_ID_UNLOCKED), nullptr) << "a prefix without an id names no key";
  EXPECT_EQ(KeyGame::Find("NOT_A_KEY"), nullptr);
}

TEST_F(KeyGameTest, TableNamesEachKeyOnce) {
  std::set<std::string_view> keys;
  // insert reports false in second when the key is already in the set, so a duplicate row fails
  // and is named.
  for (const PrefKey& row : KeyGame::Table()) EXPECT_TRUE(keys.insert(row.key).second) << row.key;
  // The exact count catches a row lost by accident. Adding or removing a key means changing this
  // number too; a prefix counts as one row, however many items use it.
  EXPECT_EQ(keys.size(), 51u);
}

// A wrong read throws instead of quietly returning false, 0 or an empty string, which would look
// like a real stored value.
TEST_F(KeyGameTest, KeysWithoutADefaultOfTheirOwnCannotBeReadWithOne) {
  EXPECT_THROW(KeyGame::ReadBool(KeyGame::CAN_ROTATE_CAMERA), std::logic_error);
  EXPECT_THROW(KeyGame::ReadString(KeyGame::USER_ID), std::logic_error);
  EXPECT_THROW(KeyGame::ReadLong("DateInitialized"), std::logic_error);
  EXPECT_THROW(KeyGame::ReadInt(KeyGame::IS_COMPLETE_GUIDE), std::logic_error) << "a bool read as an integer";
  EXPECT_THROW(KeyGame::ReadBool("NOT_A_KEY"), std::logic_error);
}

}  // namespace
}  // namespace quorvix
