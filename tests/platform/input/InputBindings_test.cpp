/*
 * Checks the table that maps actions to keys and pad buttons, first alone and then as InputState
 * uses it. The table tests start from the defaults, rebind something, and compare both the
 * reported change and the resulting bindings. Text written by ToText has to read back as an equal
 * table, while malformed or conflicting text is refused. The last two tests feed presses to an
 * InputState, call Publish, and read actions, which shows the effect of rebinding, capturing a
 * press and typing.
 */
#include "platform/input/InputBindings.h"

#include <gtest/gtest.h>

#include "platform/input/InputState.h"

namespace qv {
namespace {

constexpr float kFrame = 1.f / 60;

// Binding a key another action of the same place holds swaps the two; one of another place keeps
// it, since the two are never heard together.
TEST(InputBindings, AKeyInUseSwapsWithTheOneGivenUp) {
  struct Case {
    InputAction action;
    KeyCode key;
    std::optional<InputAction> swappedWith;
    std::vector<KeyCode> actionKeys;
    std::vector<KeyCode> otherKeys;  // of swappedWith, when set
  };
  // Row two traced: Jump holds Space and takes W from RunForward, so Space lands in W's slot and
  // UpArrow stays, giving Space, UpArrow. In row four RunForward already holds UpArrow as its
  // second key, so it just drops W and nobody is swapped. In the last row Return belongs to the
  // menu action Press, so Jump may share it.
  const Case cases[] = {
      {InputAction::Jump, KeyCode::J, std::nullopt, {KeyCode::J}, {}},
      {InputAction::Jump, KeyCode::W, InputAction::RunForward, {KeyCode::W}, {KeyCode::Space, KeyCode::UpArrow}},
      {InputAction::RunForward, KeyCode::S, InputAction::RunBack, {KeyCode::S}, {KeyCode::W, KeyCode::DownArrow}},
      {InputAction::RunForward, KeyCode::UpArrow, std::nullopt, {KeyCode::UpArrow}, {}},
      {InputAction::Press, KeyCode::Escape, InputAction::Back, {KeyCode::Escape}, {KeyCode::Return}},
      {InputAction::Jump, KeyCode::Return, std::nullopt, {KeyCode::Return}, {}},
  };
  for (const Case& c : cases) {
    // A fresh table for each row, so no row sees the swaps of an earlier one.
    InputBindings bindings = InputBindings::Defaults();
    const BindingChange change = bindings.BindKey(c.action, c.key);
    const std::string label(ActionName(c.action));
    EXPECT_TRUE(change.changed) << label;
    EXPECT_EQ(change.swappedWith, c.swappedWith) << label;
    EXPECT_EQ(bindings[c.action].keys, c.actionKeys) << label;
    if (c.swappedWith) {
      EXPECT_EQ(bindings[*c.swappedWith].keys, c.otherKeys) << label;
    }
    // FromText yields an empty optional for a table it refuses, and that compares unequal too, so
    // one check covers both acceptance and content.
    EXPECT_EQ(InputBindings::FromText(bindings.ToText()), bindings) << label << ": still a consistent table";
  }
  InputBindings bindings = InputBindings::Defaults();
  // Jump's only key is Space, so nothing changes. Compare RunForward with UpArrow above, where
  // losing the other key counts as a change.
  EXPECT_FALSE(bindings.BindKey(InputAction::Jump, KeyCode::Space).changed) << "the key it already has";
  EXPECT_TRUE(bindings.HasKey(InputAction::Pause, KeyCode::Escape) && bindings.HasKey(InputAction::Back, KeyCode::Escape))
      << "Escape pauses a round and backs out of a menu";
}

TEST(InputBindings, APadButtonInUseSwapsToo) {
  InputBindings bindings = InputBindings::Defaults();
  // Emote takes South and hands Jump its own former button, North.
  const BindingChange change = bindings.BindPad(InputAction::Emote, PadButton::South);
  EXPECT_EQ(change.swappedWith, InputAction::Jump);
  EXPECT_EQ(bindings[InputAction::Emote].pad, PadButton::South);
  EXPECT_EQ(bindings[InputAction::Jump].pad, PadButton::North);
  EXPECT_EQ(bindings[InputAction::Press].pad, PadButton::South) << "the menus keep South for pressing";
}

TEST(InputBindings, TextRoundTripsAndDamagedTextIsRefused) {
  InputBindings bindings = InputBindings::Defaults();
  bindings.BindKey(InputAction::Jump, KeyCode::J);
  // PadButton::Back is a button on the pad, unrelated to InputAction::Back.
  bindings.BindPad(InputAction::Pause, PadButton::Back);
  const std::string text = bindings.ToText();
  EXPECT_NE(text.find("jump=j/south\n"), std::string::npos) << text;
  EXPECT_NE(text.find("run-forward=w,up/dpad-up\n"), std::string::npos) << text;
  EXPECT_EQ(InputBindings::FromText(text), bindings);
  // Key names may contain spaces; only the comma and the slash separate parts.
  EXPECT_EQ(InputBindings::FromText("jump=left shift/west\n")->operator[](InputAction::Jump),
            (Binding{{KeyCode::LeftShift}, PadButton::West}))
      << "actions left out keep their defaults";

  // In order: no key, no button, unknown action, unknown key, unknown button, a key that
  // run-forward holds by default, the same key twice, and no equals sign. The sixth fails although
  // it names one action, because the defaults fill in the rest before conflicts count.
  for (const char* damaged : {"jump=/south", "jump=space", "fly=space/south", "jump=warp/south", "jump=space/trigger",
                              "jump=w/south", "jump=space,space/south", "jump"}) {
    EXPECT_FALSE(InputBindings::FromText(damaged)) << damaged;
  }
}

// The actions a frame publishes follow the table, and a press taken for a "press a key" prompt
// reaches no other reader.
TEST(InputBindings, InputStatePublishesActionsThroughTheTable) {
  InputState input;
  InputBindings bindings = InputBindings::Defaults();
  bindings.BindKey(InputAction::Jump, KeyCode::J);
  bindings.BindKey(InputAction::RunForward, KeyCode::I);
  input.SetBindings(bindings);

  input.PressKey(KeyCode::Space);
  input.PressKey(KeyCode::I);
  input.Publish(kFrame);
  EXPECT_FALSE(input.GetActionDown(InputAction::Jump)) << "Space no longer jumps";
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 1) << "I runs forward";
  input.PressKey(KeyCode::J);
  input.Publish(kFrame);
  EXPECT_TRUE(input.GetActionDown(InputAction::Jump));
  EXPECT_TRUE(input.actions().Held(InputAction::RunForward));
  input.PressKey(KeyCode::E);
  input.Publish(kFrame);
  EXPECT_EQ(input.actions().look.x, 1) << "the camera key turns as the right stick would";

  input.CaptureNextPress();
  input.PressKey(KeyCode::Escape);
  input.Publish(kFrame);
  // The captured Escape is hidden both as an action and as a raw key.
  EXPECT_FALSE(input.GetActionDown(InputAction::Back));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
  const std::optional<InputState::CapturedPress> captured = input.TakeCapturedPress();
  ASSERT_TRUE(captured);
  EXPECT_EQ(captured->key, KeyCode::Escape);
  EXPECT_FALSE(input.TakeCapturedPress()) << "handed over once";
  EXPECT_FALSE(input.capturing());

  // Taking the first press ended the capture, so another has to be requested. A pad press fills
  // pad instead of key.
  input.CaptureNextPress();
  input.PressPadButton(PadButton::West);
  input.Publish(kFrame);
  EXPECT_EQ(input.TakeCapturedPress()->pad, PadButton::West);
}

// Typing a name is not playing: letters, digits and space are text while a field takes typing,
// and Escape still backs out.
TEST(InputBindings, KeysThatTypeTextAreNoActionsWhileTyping) {
  InputState input;
  InputBindings bindings = InputBindings::Defaults();
  // Puts a menu action on a letter, so the test covers menu actions as well as Jump and
  // RunForward.
  bindings.BindKey(InputAction::Press, KeyCode::P);
  bindings.BindKey(InputAction::Back, KeyCode::Escape);
  input.SetBindings(bindings);
  input.SetTyping(true);
  input.PressKey(KeyCode::P);
  input.PressKey(KeyCode::Space);
  input.PressKey(KeyCode::W);
  input.Publish(kFrame);
  EXPECT_FALSE(input.GetActionDown(InputAction::Press));
  EXPECT_FALSE(input.GetActionDown(InputAction::Jump));
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 0);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::P)) << "the key itself still reads, for the field";
  input.PressKey(KeyCode::Escape);
  input.Publish(kFrame);
  EXPECT_TRUE(input.GetActionDown(InputAction::Back));
  input.SetTyping(false);
  input.Publish(kFrame);
  // P was not released in between, so this asks for the held state, not for a new press.
  EXPECT_TRUE(input.GetAction(InputAction::Press)) << "held P presses again once typing ends";
}

}  // namespace
}  // namespace qv
