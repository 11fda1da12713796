/*
 * Checks the program-wide store that Current hands out and SetCurrent takes ownership of. The
 * tests share that store, so the fixture's destructor clears it after each one and values written
 * by one test cannot reach the next.
 */
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include "platform/prefs/MemoryPrefsStore.h"

namespace qv {
namespace {

class PrefsStoreCurrentTest : public ::testing::Test {
 protected:
  ~PrefsStoreCurrentTest() override { PrefsStore::SetCurrent(nullptr); }
};

TEST_F(PrefsStoreCurrentTest, AnInMemoryStoreServesUntilOneIsSet) {
  PrefsStore::Current().SetInt("A", 1);
  EXPECT_EQ(PrefsStore::Current().GetInt("A"), 1);
}

TEST_F(PrefsStoreCurrentTest, SetCurrentReplacesTheStore) {
  PrefsStore::Current().SetInt("A", 1);
  auto chosen = std::make_unique<MemoryPrefsStore>();
  chosen->SetInt("A", 2);
  // Taken before the move, which leaves chosen null. Comparing addresses proves that the very
  // object passed in is served.
  const PrefsStore* expected = chosen.get();

  PrefsStore::SetCurrent(std::move(chosen));

  EXPECT_EQ(&PrefsStore::Current(), expected);
  EXPECT_EQ(PrefsStore::Current().GetInt("A"), 2);
}

TEST_F(PrefsStoreCurrentTest, ClearingTheStoreBringsBackAnEmptyInMemoryOne) {
  PrefsStore::SetCurrent(std::make_unique<MemoryPrefsStore>());
  PrefsStore::Current().SetInt("A", 1);

  PrefsStore::SetCurrent(nullptr);

  EXPECT_FALSE(PrefsStore::Current().HasKey("A"));
}

}  // namespace
}  // namespace qv
