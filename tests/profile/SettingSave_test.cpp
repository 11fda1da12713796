/*
 * Checks the settings record, which lives in static members of SettingSave. Create makes a new
 * record with a name taken from the device identifier, Load lays the stored JSON over it, and Save
 * and UpdateName write it back. Create therefore has to come before Load: whatever Load cannot
 * read keeps the value that Create gave it.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "MemoryStoreFixture.h"
#include "profile/SettingSave.h"

namespace quorvix {
namespace {

constexpr const char* kDeviceId = "3fa9c2d17e8b4c0f9a6b";

class SettingSaveTest : public ::testing::Test {
 protected:
  // The static record outlives a test, so it is made anew each time. The store member is
  // initialized before this body runs, so the new store is already current.
  SettingSaveTest() { SettingSave::Create(kDeviceId); }

  qv::MemoryPrefsStore& store = testing::InstallMemoryStore();
};

TEST_F(SettingSaveTest, DefaultNameComesFromTheDeviceIdentifier) {
  // The name is "#" and the first five characters of the identifier.
  EXPECT_EQ(SettingSave::NameDefault, "#3fa9c");
  EXPECT_EQ(SettingSave::playerData.PlayerName, "#3fa9c");
  EXPECT_TRUE(SettingSave::playerData.Music);
  EXPECT_TRUE(SettingSave::playerData.SoundFx);
  EXPECT_TRUE(SettingSave::playerData.Vibrate);

  SettingSave::Create("ab");
  EXPECT_EQ(SettingSave::NameDefault, "#ab") << "a short identifier is used whole";
}

TEST_F(SettingSaveTest, SameDeviceGetsTheSameNameOnEveryInstall) {
  SettingSave::playerData.UpdateName("Renamed");
  // UpdateName has already stored the new name, so the store is wiped to act as a new install.
  store.DeleteAll();
  SettingSave::Create(kDeviceId);
  SettingSave::Load();
  EXPECT_EQ(SettingSave::playerData.PlayerName, "#3fa9c");
}

TEST_F(SettingSaveTest, RecordIsWrittenWithMembersInOrder) {
  SettingSave::Save();
  EXPECT_EQ(store.GetString(SettingSave::Key, ""), R"({"Music":true,"SoundFx":true,"Vibrate":true,"PlayerName":"#3fa9c"})");
}

TEST_F(SettingSaveTest, UpdateNameStoresAtOnceAndSurvivesARestart) {
  // Changed in memory only; the UpdateName that follows writes the whole record and so carries
  // this flag along.
  SettingSave::playerData.Music = false;
  SettingSave::playerData.UpdateName("Dino \"Rex\"");

  // Creating the record again drops the values in memory, so what is read next can only come from
  // the store.
  SettingSave::Create(kDeviceId);
  SettingSave::Load();
  EXPECT_EQ(SettingSave::playerData.PlayerName, "Dino \"Rex\"");
  EXPECT_FALSE(SettingSave::playerData.Music);
  EXPECT_TRUE(SettingSave::playerData.SoundFx);
}

TEST_F(SettingSaveTest, AbsentOrEmptyTextLeavesTheNewRecord) {
  SettingSave::Load();
  EXPECT_EQ(SettingSave::playerData.ToJson(), (SettingData{true, true, true, "#3fa9c"}.ToJson()));
  store.SetString(SettingSave::Key, "");
  SettingSave::Load();
  EXPECT_EQ(SettingSave::playerData.PlayerName, "#3fa9c");
}

TEST_F(SettingSaveTest, DamagedTextKeepsWhatCannotBeRead) {
  struct Case {
    const char* text;
    bool wantMusic;
    const char* wantName;
  };
  const Case cases[] = {
      {"{broken", true, "#3fa9c"},
      {"\"just a string\"", true, "#3fa9c"},
      {R"({"Music":false})", false, "#3fa9c"},
      {R"({"Music":0,"PlayerName":7})", true, "#3fa9c"},  // wrong types are not guessed at
      {R"({"PlayerName":"Kim","Music":false})", false, "Kim"},
  };
  for (const Case& c : cases) {
    // Without a new record for each case, the Music value of false loaded in the third would
    // remain in the fourth, where the unreadable 0 leaves the flag untouched and true is expected.
    SettingSave::Create(kDeviceId);
    store.SetString(SettingSave::Key, c.text);
    testing::LogCapture log;
    SettingSave::Load();
    EXPECT_EQ(SettingSave::playerData.Music, c.wantMusic) << c.text;
    EXPECT_EQ(SettingSave::playerData.PlayerName, c.wantName) << c.text;
  }
}

}  // namespace
}  // namespace quorvix
