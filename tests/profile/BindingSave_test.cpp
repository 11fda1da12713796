/*
 * Checks that BindingSave writes the input bindings to the preferences store and reads them back,
 * and that missing or unreadable text leaves the defaults in force. The bindings live in the
 * shared Input::state(), so the fixture resets it after each test.
 */
#include "profile/BindingSave.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "MemoryStoreFixture.h"
#include "platform/input/Input.h"

namespace quorvix {
namespace {

class BindingSaveTest : public ::testing::Test {
 protected:
  ~BindingSaveTest() override { qv::Input::state().Reset(); }

  qv::MemoryPrefsStore& store = testing::InstallMemoryStore();
};

TEST_F(BindingSaveTest, BindingsAreStoredAndRestoredAtTheNextStart) {
  qv::InputBindings bindings = qv::InputBindings::Defaults();
  bindings.BindKey(qv::InputAction::Jump, qv::KeyCode::J);
  bindings.BindPad(qv::InputAction::Emote, qv::PadButton::West);
  qv::Input::state().SetBindings(bindings);
  BindingSave::Save();

  // Reset stands for a restart. The assertion proves the changed bindings are gone from memory, so
  // what Load brings back can only come from the store.
  qv::Input::state().Reset();
  ASSERT_EQ(qv::Input::state().bindings(), qv::InputBindings::Defaults());
  BindingSave::Load();
  EXPECT_EQ(qv::Input::state().bindings(), bindings);
}

TEST_F(BindingSaveTest, NothingStoredOrDamagedTextKeepsTheDefaults) {
  BindingSave::Load();
  EXPECT_EQ(qv::Input::state().bindings(), qv::InputBindings::Defaults());
  EXPECT_FALSE(store.HasKey(BindingSave::Key)) << "nothing written until the player changes a binding";

  store.SetString(BindingSave::Key, "jump=nothing/south\n");
  // The capture has to exist before Load, whose message it is meant to catch.
  testing::LogCapture log;
  BindingSave::Load();
  EXPECT_EQ(qv::Input::state().bindings(), qv::InputBindings::Defaults());
  EXPECT_TRUE(log.Contains("cannot be read"));
  EXPECT_EQ(store.GetString(BindingSave::Key), "jump=nothing/south\n") << "left for the player to see, not overwritten";
}

}  // namespace
}  // namespace quorvix
