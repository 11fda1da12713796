/*
 * Runs interface tweens by stepping the world at 60 frames a second and checks the values halfway
 * and at the end, and that a tween goes away with its target. Linear easing makes each halfway
 * value the mean of its two ends.
 */
#include "platform/ui/UiTweens.h"

#include "UiTestScene.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/CanvasGroup.h"

namespace qv {
namespace {

using UiTweensTest = UiTestScene;


TEST_F(UiTweensTest, PositionColourAndAlphaReachTheirEnds) {
  Image& image = Panel("Toast", root(), {100, 100}, {200, 50});
  RectTransform& rect = *image.rectTransform();
  CanvasGroup& group = image.gameObject().AddComponent<CanvasGroup>();
  UiTweens::AnchorPos(rect, {100, 300}, 0.5f).SetEase(Ease::Linear);
  UiTweens::ColorTo(image, colors::red, 0.5f).SetEase(Ease::Linear);
  UiTweens::Fade(group, 0, 0.5f).SetEase(Ease::Linear);
  for (int i = 0; i < 15; ++i) Step();  // a quarter second
  // Halfway from 100 to 300.
  EXPECT_NEAR(rect.anchoredPosition.y, 200, 1e-2f);
  EXPECT_NEAR(image.color.g, 0.5f, 1e-3f);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-3f);
  // 45 frames in all, 0.75 seconds, which is well past the end at 0.5, so the final values can be
  // compared exactly.
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(rect.anchoredPosition, Vec2(100, 300));
  EXPECT_EQ(image.color, colors::red);
  EXPECT_EQ(group.alpha, 0);
}

TEST_F(UiTweensTest, FadeOfAGraphicKeepsItsColourAndEndsWithIt) {
  Image& image = Panel("Glow", root(), {100, 100}, {50, 50});
  image.color = Color{0.2f, 0.4f, 0.6f, 1};
  UiTweens::Fade(image, 0, 1).SetEase(Ease::Linear);
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_NEAR(image.color.a, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(image.color.b, 0.6f);
  // The tween still has half a second to run here, so the count can only reach zero if losing the
  // target ends it.
  world.Destroy(image.gameObject());
  Step();
  Step();
  EXPECT_EQ(TweenService::Get().ActiveCount(), 0);
}

}  // namespace
}  // namespace qv
