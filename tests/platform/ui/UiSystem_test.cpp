/*
 * Drives a UiSystem frame by frame with simulated mouse, touch and key input, then checks which
 * element was hit, which clicks were counted, how buttons are tinted and what the draw list holds.
 * Input is only queued by the calls on Input::state(); Step publishes it and advances the world,
 * so each expectation comes after a Step or a helper that makes one. Panel positions are centres
 * measured from the parent's lower left corner, which is how the rectangles in the tests work out.
 */
#include "platform/ui/UiSystem.h"

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace qv {
namespace {

class UiSystemTest : public UiTestScene {
 protected:
  // A 200 x 100 button centred at the point, counting its clicks under the name.
  Button& CountingButton(const std::string& name, Transform& parent, Vec2 centre) {
    Image& image = Panel(name, parent, centre, {200, 100});
    auto& button = image.gameObject().AddComponent<Button>();
    // The name is captured by value because callers pass literals, whose temporary string is gone
    // once this call returns.
    button.onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  std::vector<std::string> clicks;
};

TEST_F(UiSystemTest, ClickReachesTheTopmostElementNotTheOneUnderIt) {
  // Under covers x from 400 to 600 and Over from 450 to 650, so 530 lies in both and 420 only in
  // Under.
  CountingButton("Under", root(), {500, 500});
  CountingButton("Over", root(), {550, 500});  // later sibling: drawn on top
  Click({530, 500});
  EXPECT_EQ(clicks, std::vector<std::string>{"Over"});
  Click({420, 500});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
}

// The key taps its button like a finger at the button's centre: not while something covers it
// there, nor while the button is hidden.
TEST_F(UiSystemTest, KeyShortcutTapsItsButtonOnlyWhereAFingerCould) {
  Button& play = CountingButton("Play", root(), {500, 500});
  play.gameObject().AddComponent<KeyShortcut>().action = "press";
  // The press and the release get a frame each, so the system sees the key go down and come up
  // again.
  const auto pressReturn = [this] {
    Input::state().PressKey(KeyCode::Return);
    Step();
    Input::state().ReleaseKey(KeyCode::Return);
    Step();
  };

  pressReturn();
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

  // Created later, so it lies above the button, and its x range of 300 to 700 and y range of 350
  // to 650 cover the button's centre.
  Image& popup = Panel("Popup", root(), {500, 500}, {400, 300});
  pressReturn();
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"}) << "covered by a popup";

  // The popup goes away first, so that being hidden is the only thing left that can stop the
  // shortcut.
  popup.gameObject().SetActive(false);
  play.gameObject().SetActive(false);
  pressReturn();
  play.gameObject().SetActive(true);
  // A frame after the button is shown again proves that the key press made while it was hidden is
  // not delivered late.
  Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"}) << "hidden";

  pressReturn();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));
}

TEST_F(UiSystemTest, WhatIsNotARaycastTargetLetsThePointerThrough) {
  struct Cover {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*configure)(GameObject& cover);
  };
  const Cover covers[] = {
      {"raycastTarget off", [](GameObject& cover) { cover.GetComponent<Image>()->raycastTarget = false; }},
      {"group without raycasts", [](GameObject& cover) { cover.AddComponent<CanvasGroup>().blocksRaycasts = false; }},
      {"inactive", [](GameObject& cover) { cover.SetActive(false); }},
      {"disabled image", [](GameObject& cover) { cover.GetComponent<Image>()->SetEnabled(false); }},
  };
  CountingButton("Button", root(), {500, 500});
  for (const Cover& cover : covers) {
    Image& image = Panel("Cover", root(), {500, 500}, {600, 600});
    // Checks first that the cover blocks the pointer as created. Without this, the click getting
    // through below would not prove that the configured change made the difference.
    EXPECT_EQ(ui.Raycast({500, 500}), &image.gameObject()) << "an opaque cover catches the pointer";
    cover.configure(image.gameObject());
    clicks.clear();
    Click({500, 500});
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"}) << cover.what;
    // Each case gets its own cover. Removing it and stepping keeps covers from piling up over the
    // button between cases.
    world.Destroy(image.gameObject());
    Step();
  }
}

TEST_F(UiSystemTest, LabelInsideAButtonDoesNotSwallowTheClick) {
  Button& button = CountingButton("Play", root(), {500, 500});
  // The label is centred on the button and lies over the clicked point, so the click has to get
  // past the text to the button around it.
  RectTransform& label = Element("Label", button.transform(), {0.5f, 0.5f}, {0, 0}, {180, 80});
  label.gameObject().AddComponent<Text>().text = "Play";
  Click({500, 500});
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(UiSystemTest, ReleasingElsewhereIsNoClick) {
  Button& button = CountingButton("A", root(), {500, 500});
  CountingButton("B", root(), {900, 500});
  // The press lands on A and the release on B. A click needs both on the same element, so neither
  // button counts one.
  MouseDown({500, 500});
  EXPECT_TRUE(button.isPressed());
  MouseMove({900, 500});
  MouseUp({900, 500});
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(button.isPressed()) << "the pressed element hears the release wherever it happens";
}

TEST_F(UiSystemTest, HigherSortingOrderCanvasIsOnTop) {
  // Both buttons lie at the same point. If creation order decided, OnMain would win, so the hit on
  // OnPopup shows that the canvas order comes first.
  Canvas& popup = world.CreateObject("Popup").AddComponent<Canvas>();
  popup.sortingOrder = 5;
  CountingButton("OnPopup", popup.transform(), {500, 500});
  CountingButton("OnMain", root(), {500, 500});  // created later but on the lower canvas
  Click({500, 500});
  EXPECT_EQ(clicks, std::vector<std::string>{"OnPopup"});
}

TEST_F(UiSystemTest, MaskedChildrenAreNeitherHitNorDrawnOutsideTheMask) {
  Image& viewport = Panel("Viewport", root(), {500, 500}, {200, 200});
  viewport.gameObject().AddComponent<RectMask>();
  // This only lets the pointer through; the viewport is still drawn, which is why the draw list
  // below has two entries.
  viewport.raycastTarget = false;
  CountingButton("Row", viewport.transform(), {100, 200});  // from 550 to 650: pokes out above
  // The mask spans y from 400 to 600. The click at 580 is inside it and counts, while 620 is still
  // on the row but outside the mask and is ignored.
  Click({500, 580});
  Click({500, 620});
  EXPECT_EQ(clicks, std::vector<std::string>{"Row"});

  ASSERT_EQ(ui.drawList().size(), 2u);
  ASSERT_TRUE(ui.drawList()[1].clip.has_value());
  // The clip is the mask's whole rectangle, given as lower left corner and size, not its overlap
  // with the row.
  EXPECT_EQ(*ui.drawList()[1].clip, (Rect{{400, 400}, {200, 200}}));
}

TEST_F(UiSystemTest, TouchesOverTheInterfaceBelongToIt) {
  Panel("Joystick area", root(), {300, 300}, {600, 600});
  InputState& input = Input::state();
  // The panel spans 0 to 600 both ways, so finger 0 starts on it and finger 1 starts beside it.
  input.BeginTouch(0, {200, 200});
  input.BeginTouch(1, {1500, 500});
  Step();
  EXPECT_TRUE(ui.IsPointerOverUI(0));
  EXPECT_FALSE(ui.IsPointerOverUI(1));
  input.MoveTouch(0, {1500, 200});
  Step();
  EXPECT_TRUE(ui.IsPointerOverUI(0)) << "a finger that pressed the interface stays with it";
  input.EndTouch(0, {1500, 200});
  // The finger is expected to be forgotten only after the frame of its release and one more.
  Step();
  Step();
  EXPECT_FALSE(ui.IsPointerOverUI(0));
  EXPECT_FALSE(ui.IsPointerOverUI(7)) << "no such finger";
}

TEST_F(UiSystemTest, DrawListInOrderWithGroupAlphaTintAndScaledText) {
  // Half the reference size in each direction, so canvas units are halved on screen. The 400 x 200
  // panel centred at 500, 500 has its corner at 300, 400 and is drawn at 150, 200 with a size of
  // 200 x 100.
  ui.SetScreenSize({960, 540});
  auto& group = Panel("Panel", root(), {500, 500}, {400, 200}).gameObject().AddComponent<CanvasGroup>();
  group.alpha = 0.5f;
  Image& icon = Panel("Icon", group.transform(), {100, 100}, {50, 50});
  icon.sprite = "coin";
  // The icon's own alpha multiplies with the group's: 0.8 x 0.5 gives the 0.4 expected below.
  icon.color = Color{1, 1, 1, 0.8f};
  icon.fillMethod = Image::FillMethod::Radial360;
  icon.fillAmount = 0.25f;
  icon.cornerRadius = 16;
  RectTransform& label = Element("Label", group.transform(), {0.5f, 0.5f}, {0, 0}, {300, 60});
  Text& text = label.gameObject().AddComponent<Text>();
  text.text = "<color=red>9</color> gold";
  text.fontSize = 40;
  text.outlineWidth = 4;
  // An element whose group alpha is 0 is left out of the draw list, so the list holds three
  // entries and not four.
  Panel("Hidden", root(), {0, 0}, {10, 10}).gameObject().AddComponent<CanvasGroup>().alpha = 0;
  Step();

  const std::vector<UiDrawElement>& list = ui.drawList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].object->name(), "Panel");
  EXPECT_EQ(list[0].rect, (Rect{{150, 200}, {200, 100}}));
  EXPECT_FLOAT_EQ(list[0].color.a, 0.5f);

  EXPECT_EQ(list[1].sprite, "coin");
  EXPECT_FLOAT_EQ(list[1].color.a, 0.4f);
  EXPECT_EQ(list[1].fillMethod, Image::FillMethod::Radial360);
  EXPECT_FLOAT_EQ(list[1].fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(list[1].cornerRadius, 8) << "corners scale with the canvas";

  ASSERT_EQ(list[2].kind, UiDrawElement::Kind::Text);
  ASSERT_EQ(list[2].runs.size(), 2u);
  EXPECT_EQ(list[2].runs[0].text, "9");
  // The colour tag replaces the text's colour, but the group's alpha of 0.5 still applies to the
  // run.
  EXPECT_EQ(list[2].runs[0].color, (Color{1, 0, 0, 0.5f}));
  EXPECT_FLOAT_EQ(list[2].runs[1].size, 20) << "font sizes scale with the canvas";
  EXPECT_FLOAT_EQ(list[2].outlineWidth, 2);
}

TEST_F(UiSystemTest, HoveredPressedAndDisabledButtonsAreTinted) {
  Button& button = CountingButton("Buy", root(), {500, 500});
  Image& image = *button.GetComponent<Image>();
  Step();
  EXPECT_EQ(image.tint(), button.normalColor) << "no hover before the mouse has moved";
  MouseMove({500, 500});
  EXPECT_EQ(image.tint(), button.highlightedColor);
  MouseDown({500, 500});
  EXPECT_EQ(image.tint(), button.pressedColor);
  MouseUp({500, 500});
  EXPECT_EQ(image.tint(), button.highlightedColor) << "still under the mouse";
  MouseMove({1500, 900});
  EXPECT_EQ(image.tint(), button.normalColor);

  // A group on the button's own object governs that button too. The button stays visible but takes
  // the disabled tint and ignores clicks.
  button.GetComponent<Image>()->gameObject().AddComponent<CanvasGroup>().interactable = false;
  Step();
  EXPECT_EQ(image.tint(), button.disabledColor);
  clicks.clear();
  Click({500, 500});
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace qv
