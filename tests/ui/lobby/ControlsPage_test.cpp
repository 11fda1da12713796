/*
 * Drives the page for rebinding controls as a player would: click a row's button, press something,
 * then read the labels, the message and the stored bindings. The click starts a wait, and the next
 * press binds, swaps with the action that held the key, or ends the wait unchanged. Every step of
 * this needs a frame, so each press or click is followed by Step(). The fixture builds three rows
 * by hand: jump, run forward and emote, in that order.
 */
#include "ui/lobby/ControlsPage.h"

#include <string>

#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/BindingSave.h"
#include "ui/UiFixture.h"
#include "ui/lobby/BindingRow.h"

namespace quorvix::testing {
namespace {

class ControlsPageTest : public UiFixture {
 protected:
  ControlsPageTest() {
    qv::World::ConstructionScope scope(world);
    qv::GameObject& object = world.CreateObject("Controls");
    // The object stays inactive until its rows, message and reset button are assigned, so the page
    // is not switched on half filled.
    object.SetActive(false);
    page = &object.AddComponent<ControlsPage>();
    float y = 900;
    for (const char* action : {"jump", "run-forward", "emote"}) {
      BindingRow& row = world.CreateObject(std::string("Row ") + action).AddComponent<BindingRow>();
      row.action = action;
      row.keyButton = &Element("Key", canvas.transform(), {900, y}, {140, 60}).gameObject().AddComponent<qv::Button>();
      row.keyLabel = &world.CreateObject("KeyLabel").AddComponent<qv::Text>();
      row.padButton = &Element("Pad", canvas.transform(), {1100, y}, {90, 60}).gameObject().AddComponent<qv::Button>();
      row.padLabel = &world.CreateObject("PadLabel").AddComponent<qv::Text>();
      page->rows.push_back(&row);
      y -= 100;
    }
    page->txtMessage = &world.CreateObject("Message").AddComponent<qv::Text>();
    page->btnReset = &world.CreateObject("Reset").AddComponent<qv::Button>();
    object.SetActive(true);
  }

  BindingRow& Row(size_t index) { return *page->rows[index]; }
  // Press and release each get a frame of their own, so no key is still held when the next part of
  // a test begins.
  void TapKey(qv::KeyCode key) {
    qv::Input::state().PressKey(key);
    Step();
    qv::Input::state().ReleaseKey(key);
    Step();
  }
  // The saved text holds entries of the form action=keys/pad button, such as "jump=w/south".
  static std::string Stored() { return qv::PrefsStore::Current().GetString(BindingSave::Key); }

  ControlsPage* page = nullptr;
};

// The panel swaps a key in use and says so; the swap is stored at once and reset undoes it all.
TEST_F(ControlsPageTest, ARowTakesTheNextKeyAndAKeyInUseSwaps) {
  Step();
  EXPECT_EQ(Row(0).keyLabel->text, "SPACE");
  EXPECT_EQ(Row(1).keyLabel->text, "W / ↑");
  EXPECT_EQ(Row(0).padLabel->text, "A");

  Row(0).keyButton->onClick.Invoke();
  Step();
  EXPECT_EQ(Row(0).keyLabel->text, "?");
  EXPECT_EQ(page->txtMessage->text, "Press a key for JUMP.");
  // W belongs to run forward, so the two trade: jump gets W, and SPACE takes W's place there while
  // the up arrow stays.
  TapKey(qv::KeyCode::W);
  EXPECT_EQ(Row(0).keyLabel->text, "W");
  EXPECT_EQ(Row(1).keyLabel->text, "SPACE / ↑");
  EXPECT_EQ(page->txtMessage->text, "W was on RUN FORWARD: swapped, RUN FORWARD now uses SPACE / ↑.");
  EXPECT_NE(Stored().find("jump=w/south"), std::string::npos) << Stored();
  EXPECT_NE(Stored().find("run-forward=space,up/dpad-up"), std::string::npos) << Stored();

  Row(2).padButton->onClick.Invoke();
  Step();
  // Nothing else used this button, so the message reports the new binding without a swap.
  qv::Input::state().PressPadButton(qv::PadButton::West);
  Step();
  EXPECT_EQ(Row(2).padLabel->text, "X");
  EXPECT_EQ(page->txtMessage->text, "EMOTE now uses X.");

  page->btnReset->onClick.Invoke();
  Step();
  EXPECT_EQ(qv::Input::state().bindings(), qv::InputBindings::Defaults());
  EXPECT_EQ(Row(0).keyLabel->text, "SPACE");
  // The saved text must read back as the defaults too, or the old bindings would return at the
  // next load.
  EXPECT_EQ(qv::InputBindings::FromText(Stored()), qv::InputBindings::Defaults());
}

// Escape is a key like any other while the row waits: it binds, and closes no panel behind it.
// A click elsewhere, or a pad button while a key is awaited, stops the wait and changes nothing.
TEST_F(ControlsPageTest, TheAwaitedPressReachesNothingElseAndAWaitCanBeLeft) {
  Row(2).keyButton->onClick.Invoke();
  Step();
  // PAUSE has no row on this page, yet it takes part in the swap and receives T, the key emote
  // gave up.
  TapKey(qv::KeyCode::Escape);
  EXPECT_EQ(Row(2).keyLabel->text, "ESC");
  EXPECT_EQ(page->txtMessage->text, "ESC was on PAUSE: swapped, PAUSE now uses T.");

  Row(0).keyButton->onClick.Invoke();
  Step();
  qv::Input::state().PressMouseButton(0);
  Step();
  EXPECT_EQ(Row(0).keyLabel->text, "SPACE");
  EXPECT_FALSE(qv::Input::state().capturing());

  Row(0).keyButton->onClick.Invoke();
  Step();
  // A pad press during a wait for a key ends the wait: neither the key nor the pad binding
  // changes, and the prompt is cleared.
  qv::Input::state().PressPadButton(qv::PadButton::North);
  Step();
  EXPECT_EQ(Row(0).keyLabel->text, "SPACE");
  EXPECT_EQ(Row(0).padLabel->text, "A");
  EXPECT_TRUE(page->txtMessage->text.empty());
}

}  // namespace
}  // namespace quorvix::testing
