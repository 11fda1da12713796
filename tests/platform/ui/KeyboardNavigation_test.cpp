#include "platform/ui/KeyboardNavigation.h"

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/Text.h"

namespace qv {
namespace {

class KeyboardNavigationTest : public UiTestScene {
 protected:
  // A 200 x 100 button centred at the point, counting its clicks under the name.
  Button& CountingButton(const std::string& name, Transform& parent, Vec2 centre) {
    Image& image = Panel(name, parent, centre, {200, 100});
    auto& button = image.gameObject().AddComponent<Button>();
    button.onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  void Tap(KeyCode key, bool shift = false) {
    if (shift) Input::state().PressKey(KeyCode::LeftShift);
    Input::state().PressKey(key);
    Step();
    Input::state().ReleaseKey(key);
    if (shift) Input::state().ReleaseKey(KeyCode::LeftShift);
    Step();
  }
  std::string Focused() const { return ui.selected() ? ui.selected()->gameObject().name() : "none"; }

  std::vector<std::string> clicks;
};

// A lobby of a row of three and one button below: Tab reads rows top down, each left to right.
TEST_F(KeyboardNavigationTest, TabReadsTheScreenAndTheArrowsGoToTheNearestThatWay) {
  CountingButton("Right", root(), {1500, 900});
  CountingButton("Left", root(), {300, 910});  // a little higher still shares the row
  CountingButton("Middle", root(), {900, 890});
  CountingButton("Play", root(), {1500, 200});
  EXPECT_FALSE(ui.keyboard().FocusRing()) << "no ring before the keyboard is used";

  std::vector<std::string> order;
  for (int i = 0; i < 5; ++i) {
    Tap(KeyCode::Tab);
    order.push_back(Focused());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Left", "Middle", "Right", "Play", "Left"}));
  Tap(KeyCode::Tab, true);
  EXPECT_EQ(Focused(), "Play") << "Shift+Tab goes back";

  Tap(KeyCode::UpArrow);
  EXPECT_EQ(Focused(), "Right");
  Tap(KeyCode::LeftArrow);
  EXPECT_EQ(Focused(), "Middle");
  Tap(KeyCode::UpArrow);
  EXPECT_EQ(Focused(), "Middle") << "nothing above: the focus stays";
  ASSERT_TRUE(ui.keyboard().FocusRing());

  Tap(KeyCode::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"Middle"});
  Click({300, 910});
  EXPECT_FALSE(ui.keyboard().FocusRing()) << "the pointer hides the ring";
}

// Return presses the focus, not the screen's shortcut as well; with no focus shown, the shortcut.
TEST_F(KeyboardNavigationTest, ReturnPressesTheFocusInsteadOfTheShortcut) {
  CountingButton("Settings", root(), {300, 200});
  Button& play = CountingButton("Play", root(), {1500, 200});
  play.gameObject().AddComponent<KeyShortcut>().action = "press";

  Tap(KeyCode::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
  Tap(KeyCode::Tab);
  ASSERT_EQ(Focused(), "Settings");
  Tap(KeyCode::Return);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Settings"}));
}

// An open panel covers the screen: the focus stays inside it, and Escape reaches only its close
// button, so it closes one panel at a time and says it used the key.
TEST_F(KeyboardNavigationTest, APanelHoldsTheFocusAndEscapeClosesOnlyTheTopOne) {
  CountingButton("Play", root(), {1500, 200});
  const auto openPanel = [this](const std::string& name) -> GameObject& {
    Image& dim = Panel(name, root(), {960, 540}, {1920, 1080});
    Button& close = CountingButton(name + " close", dim.transform(), {1700, 900});
    close.onClick.AddListener([&dim] { dim.gameObject().SetActive(false); });
    close.gameObject().AddComponent<KeyShortcut>().action = "back";
    CountingButton(name + " ok", dim.transform(), {960, 300});
    return dim.gameObject();
  };
  GameObject& settings = openPanel("Settings");
  GameObject& language = openPanel("Language");
  Step();

  std::vector<std::string> reachable;
  for (Selectable* selectable : ui.keyboard().Reachable()) reachable.push_back(selectable->gameObject().name());
  EXPECT_EQ(reachable, (std::vector<std::string>{"Language close", "Language ok"}));

  Tap(KeyCode::Escape);
  EXPECT_FALSE(language.activeSelf());
  EXPECT_TRUE(settings.activeSelf()) << "one Escape, one panel";
  Input::state().PressKey(KeyCode::Escape);
  Step();
  EXPECT_TRUE(ui.keyboard().ActionUsed(InputAction::Back));
  Input::state().ReleaseKey(KeyCode::Escape);
  Step();
  EXPECT_FALSE(settings.activeSelf());
  Input::state().PressKey(KeyCode::Escape);
  Step();
  EXPECT_FALSE(ui.keyboard().ActionUsed(InputAction::Back)) << "nothing left to close: the app may quit";
}

// Return on a text field starts typing; while typing, Return ends the edit and lets the panel's
// main button act, Escape only ends the edit.
TEST_F(KeyboardNavigationTest, TypingKeepsReturnAndEscapeForTheTextField) {
  Image& box = Panel("Input", root(), {960, 700}, {600, 100});
  auto& field = box.gameObject().AddComponent<InputField>();
  Button& apply = CountingButton("Apply", root(), {960, 400});
  apply.gameObject().AddComponent<KeyShortcut>().action = "press";
  Button& close = CountingButton("Close", root(), {1700, 150});
  close.gameObject().AddComponent<KeyShortcut>().action = "back";

  Tap(KeyCode::Tab);
  ASSERT_EQ(Focused(), "Input");
  Tap(KeyCode::Return);
  ASSERT_TRUE(field.isFocused());
  Input::state().AddText("Rex");
  Step();
  Tap(KeyCode::Escape);
  EXPECT_FALSE(field.isFocused());
  EXPECT_TRUE(clicks.empty()) << "Escape ended the edit and closed nothing";

  field.ActivateInputField();
  Step();
  Tap(KeyCode::Return);
  EXPECT_EQ(field.text(), "Rex");
  EXPECT_EQ(clicks, std::vector<std::string>{"Apply"});
}

// The pad's left stick moves the focus as the D-pad does: a tilt steps once, a held tilt walks on
// after a pause, and a stick let go stops.
TEST_F(KeyboardNavigationTest, TheLeftStickMovesTheFocusWithARepeatDelay) {
  for (int column = 0; column < 5; ++column) {
    CountingButton("Button " + std::to_string(column), root(), {200.f + 300.f * column, 500});
  }
  const auto tilt = [](float x) { Input::state().MovePadAxis(PadAxis::LeftX, x); };
  tilt(1);
  Step();
  EXPECT_EQ(Focused(), "Button 0") << "the first step shows the ring on the first element";
  Step();
  EXPECT_EQ(Focused(), "Button 0") << "held, it waits before repeating";
  for (int frame = 0; frame < 24; ++frame) Step();
  EXPECT_EQ(Focused(), "Button 1");
  tilt(0);
  for (int frame = 0; frame < 60; ++frame) Step();
  EXPECT_EQ(Focused(), "Button 1") << "let go, it stops";
  tilt(0.3f);
  Step();
  EXPECT_EQ(Focused(), "Button 1") << "a slight tilt is no step";
  tilt(0.95f);
  Step();
  EXPECT_EQ(Focused(), "Button 2");
  tilt(-1);
  Step();
  EXPECT_EQ(Focused(), "Button 1") << "the other way steps at once";
}

TEST_F(KeyboardNavigationTest, ACanvasWithoutNavigationIsLeftToItsOwnKeys) {
  canvas.keyboardNavigation = false;
  CountingButton("Emote", root(), {300, 200});
  Tap(KeyCode::Tab);
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(Focused(), "none");
}

}  // namespace
}  // namespace qv
