/*
 * Presses a button with a simulated mouse, steps frames and watches its scale and the frames on
 * which it reports clicks. The squeeze and pop run apart from the click, which reaches the
 * listener a short real-time delay after the release.
 */
#include "ui/AnimatedButton.h"

#include <algorithm>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/Time.h"

namespace quorvix::testing {
namespace {

class AnimatedButtonTest : public UiFixture {
 protected:
  AnimatedButton& CreateButton(bool popAtStart = false) {
    qv::World::ConstructionScope scope(world);
    qv::RectTransform& rect = Element("Button", canvas.transform(), {500, 500}, {200, 100});
    AnimatedButton& button = rect.gameObject().AddComponent<AnimatedButton>();
    // Set before a frame has run, so the button already has the choice when it starts.
    button.isPopupAtStart = popAtStart;
    button.m_OnClick.AddListener([this] { clickedAt.push_back(world.time().frameCount); });
    return button;
  }
  float Scale(const AnimatedButton& button) const { return button.transform().localScale().x; }

  std::vector<uint64_t> clickedAt;
};

TEST_F(AnimatedButtonTest, SqueezesWhilePressedAndPopsBackOnRelease) {
  AnimatedButton& button = CreateButton();
  MouseDown({500, 500});
  Frames(10);
  EXPECT_FLOAT_EQ(Scale(button), 0.9f);
  MouseUp({800, 800});  // released elsewhere: no click, but the pop plays
  float peak = 0, dipAfterPeak = 2;
  for (int frame = 0; frame < 24; ++frame) {
    Step();
    peak = std::max(peak, Scale(button));
    // The animation starts from the squeezed 0.9, so the dip is recorded only after the peak has
    // been seen; otherwise that starting value would pass for the dip.
    if (peak > 1.09f) dipAfterPeak = std::min(dipAfterPeak, Scale(button));
  }
  EXPECT_NEAR(peak, 1.1f, 0.01f);
  EXPECT_NEAR(dipAfterPeak, 0.9f, 0.01f);
  EXPECT_FLOAT_EQ(Scale(button), 1.f);
  EXPECT_TRUE(clickedAt.empty());
}

TEST_F(AnimatedButtonTest, ClickAnswersATenthOfARealSecondLaterWithASound) {
  CreateAudio();
  CreateButton();
  MouseDown({500, 500});
  MouseUp({500, 500});
  const uint64_t released = world.time().frameCount;
  EXPECT_EQ(PlayedEffects(), std::vector<std::string>{"fx0"});
  // Stops game time after the release; the wait must still run out. Nothing after five frames and
  // a click on the sixth means 0.1 s at 60 frames a second.
  qv::Time::SetTimeScale(0);
  Frames(5);
  EXPECT_TRUE(clickedAt.empty());
  Frames(2);
  ASSERT_EQ(clickedAt.size(), 1u);
  EXPECT_EQ(clickedAt[0] - released, 6u);
}

TEST_F(AnimatedButtonTest, NotInteractableNeitherMovesNorClicks) {
  CreateAudio();
  AnimatedButton& button = CreateButton();
  button.interactable = false;
  Click({500, 500});
  Frames(30);
  EXPECT_FLOAT_EQ(Scale(button), 1.f);
  EXPECT_TRUE(clickedAt.empty());
  EXPECT_TRUE(PlayedEffects().empty());
}

TEST_F(AnimatedButtonTest, SilentButtonClicksWithoutASound) {
  CreateAudio();
  CreateButton().hasSound = false;
  Click({500, 500});
  Frames(10);
  EXPECT_EQ(clickedAt.size(), 1u);
  EXPECT_TRUE(PlayedEffects().empty());
}

TEST_F(AnimatedButtonTest, DisablingPutsTheScaleBackToOne) {
  AnimatedButton& button = CreateButton();
  MouseDown({500, 500});
  // Stops partway through the squeeze. The scale is checked at once, before another frame could
  // animate it back.
  Frames(3);
  button.gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(Scale(button), 1.f);
  Frames(20);
  EXPECT_FLOAT_EQ(Scale(button), 1.f) << "the squeeze was stopped, not left running";
}

TEST_F(AnimatedButtonTest, PopsWhenItStartsOnlyWhenAskedTo) {
  AnimatedButton& plain = CreateButton();
  AnimatedButton& popping = CreateButton(true);
  Frames(6);
  EXPECT_FLOAT_EQ(Scale(plain), 1.f);
  // The pop swings above 1 and then below it, so the sample is taken during the first swing; many
  // more frames would find it back at 1.
  EXPECT_GT(Scale(popping), 1.05f);
}

}  // namespace
}  // namespace quorvix::testing
