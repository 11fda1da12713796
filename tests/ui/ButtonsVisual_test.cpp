/*
 * Drives a button with simulated pointer input and fixed numbers of frames, then reads the local x
 * scale. CreateButton puts a Button and its visual on one object. It also counts clicks, which
 * lets a test tell the button's own reaction from the bounce and sound that go with it.
 */
#include "ui/ButtonsVisual.h"

#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"

namespace quorvix::testing {
namespace {

class ButtonsVisualTest : public UiFixture {
 protected:
  ButtonsVisual& CreateButton(bool dontPop = true) {
    qv::World::ConstructionScope scope(world);
    qv::RectTransform& rect = Element("Button", canvas.transform(), {500, 500}, {200, 100});
    button = &rect.gameObject().AddComponent<qv::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    ButtonsVisual& visual = rect.gameObject().AddComponent<ButtonsVisual>();
    // Set before any frame has run, because the animation begins in the first one.
    visual.DontPopAtStart = dontPop;
    return visual;
  }
  float Scale(const ButtonsVisual& visual) const { return visual.transform().localScale().x; }

  qv::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonsVisualTest, PopsInAtStartUnlessToldNot) {
  ButtonsVisual& still = CreateButton(true);
  ButtonsVisual& popping = CreateButton(false);
  Frames(10);  // it starts in the first frame and moves from the next
  EXPECT_FLOAT_EQ(Scale(still), 1.f);
  EXPECT_NEAR(Scale(popping), 1.2f, 0.01f);
}

TEST_F(ButtonsVisualTest, BouncesDownOnPressAndPopsWithASoundOnClick) {
  CreateAudio();
  ButtonsVisual& visual = CreateButton();
  MouseDown({500, 500});
  Frames(12);
  EXPECT_FLOAT_EQ(Scale(visual), 0.7f);
  MouseUp({500, 500});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(PlayedEffects(), std::vector<std::string>{"fx0"});
  // Nine frames after the release catch the pop near its 1.2 peak; thirty more let it settle at 1.
  Frames(9);
  EXPECT_NEAR(Scale(visual), 1.2f, 0.01f);
  Frames(30);
  EXPECT_FLOAT_EQ(Scale(visual), 1.f);
}

TEST_F(ButtonsVisualTest, ADisabledButtonStaysStillAndSilent) {
  CreateAudio();
  ButtonsVisual& visual = CreateButton();
  button->interactable = false;
  Click({500, 500});
  Frames(12);
  EXPECT_FLOAT_EQ(Scale(visual), 1.f);
  EXPECT_TRUE(PlayedEffects().empty());
}

}  // namespace
}  // namespace quorvix::testing
