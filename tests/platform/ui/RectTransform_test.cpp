/*
 * Checks how an element's screen rectangle follows from its anchors, pivot, offset, size and
 * scale, and how the canvas scales to the screen. Rectangles are written as bottom-left corner and
 * size, with y pointing up. ScreenRect is read right after the fields change, with no frame in
 * between, so it must reflect their current values.
 */
#include "platform/ui/RectTransform.h"

#include "UiTestScene.h"

namespace qv {
namespace {

using RectTransformTest = UiTestScene;

struct LayoutCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;
};

// Parent: 400 x 200 at (100, 100) on a 1920 x 1080 screen.
TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheRectangle) {
  // The size is the anchor span times the parent's size, plus sizeDelta. The pivot sits at its own
  // fraction of the anchor span, plus anchoredPosition. For the margins case, 400 - 20 = 380 by
  // 200 - 40 = 160 about (300, 200) puts the corner at (110, 120).
  const LayoutCase cases[] = {
      {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{250, 175}, {100, 50}}},
      {"bottom-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {{300, 200}, {100, 50}}},
      {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {{390, 230}, {100, 50}}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {{110, 120}, {380, 160}}},
      {"stretched, shifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -5}, {0, 0}, {{105, 95}, {400, 200}}},
      {"top strip, pivot at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {{100, 270}, {400, 30}}},
      {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {{100, 100}, {200, 200}}},
  };
  RectTransform& parent = Element("Parent", root(), {0, 0}, {100, 100}, {400, 200});
  parent.pivot = {0, 0};
  RectTransform& child = Element("Child", parent.transform(), {0, 0}, {0, 0}, {0, 0});
  // One child serves all the cases, so each must set all five fields or it would keep values from
  // the case before.
  for (const LayoutCase& c : cases) {
    child.anchorMin = c.anchorMin;
    child.anchorMax = c.anchorMax;
    child.pivot = c.pivot;
    child.anchoredPosition = c.anchoredPosition;
    child.sizeDelta = c.sizeDelta;
    EXPECT_EQ(child.ScreenRect(), c.expected) << c.what;
  }
}

TEST_F(RectTransformTest, CanvasMatchesHeightSoWideScreensGainWidth) {
  struct ScreenCase {
    Vec2 screen;
    float scale;
    Vec2 canvasSize;
  };
  const ScreenCase cases[] = {
      {{1920, 1080}, 1, {1920, 1080}},
      {{1280, 720}, 2.f / 3, {1920, 1080}},
      {{2400, 1080}, 1, {2400, 1080}},
      {{1600, 720}, 2.f / 3, {2400, 1080}},
  };
  // Anchored to the bottom-right corner, 200 x 100 in from it.
  RectTransform& corner = Element("Corner", root(), {1, 0}, {-100, 50}, {200, 100});
  // The scale is the screen height over 1080: 720 gives 2/3, and a width of 1600 then makes 1600 /
  // (2/3) = 2400 canvas units.
  for (const ScreenCase& c : cases) {
    ui.SetScreenSize(c.screen);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale);
    EXPECT_NEAR(canvas.CanvasSize().x, c.canvasSize.x, 1e-3f);
    Rect rect = corner.ScreenRect();
    EXPECT_NEAR(rect.max().x, c.screen.x, 1e-3f) << "stays at the right edge";
    EXPECT_NEAR(rect.size.x, 200 * c.scale, 1e-3f);
    EXPECT_NEAR(rect.min.y, 0, 1e-3f);
  }
}

TEST_F(RectTransformTest, LocalScaleActsAboutThePivotAndReachesChildren) {
  RectTransform& panel = Element("Panel", root(), {0, 0}, {500, 500}, {200, 100});
  panel.pivot = {0, 0};
  panel.transform().SetLocalScale({2, 0.5f, 1});
  EXPECT_EQ(panel.ScreenRect(), (Rect{{500, 500}, {400, 50}}));

  RectTransform& child = Element("Child", panel.transform(), {1, 1}, {-10, -10}, {20, 20});
  // The child's anchor point (200, 100) and offset are in the panel's units, then scaled.
  EXPECT_EQ(child.ScreenRect(), (Rect{{500 + 2 * 180, 500 + 0.5f * 80}, {40, 10}}));
  // The point is the child's pivot, (190, 90) in the panel's units, and local coordinates start at
  // the pivot.
  EXPECT_EQ(child.ScreenToLocal({500 + 2 * 190, 500 + 0.5f * 90}), Vec2(0, 0));
}

TEST_F(RectTransformTest, ElementsFollowTheNearestRectAncestorThroughPlainObjects) {
  RectTransform& panel = Element("Panel", root(), {0, 0}, {300, 300}, {100, 100});
  GameObject& group = world.CreateObject("Group", &panel.transform());
  RectTransform& child = Element("Child", group.transform(), {0, 0}, {0, 0}, {10, 10});
  // The group has no RectTransform, so the lookup passes over it to the panel, whose bottom-left
  // corner (250, 250) is the child's anchor point.
  EXPECT_EQ(child.ParentRect(), &panel);
  EXPECT_EQ(child.ScreenRect().center(), Vec2(250, 250));
}

}  // namespace
}  // namespace qv
