/*
 * Checks that the null renderer fills in the same kind of counters as a drawing renderer while its
 * capture stays empty. One frame mixes opaque, transparent and skipped items with shadows,
 * particles and text, and the counters are read after Render and Present.
 */
#include "platform/render/NullRenderer.h"

#include <gtest/gtest.h>

#include "platform/render/MeshCache.h"

namespace qv {
namespace {

TEST(NullRendererTest, CountsWhatAFrameWouldDrawAndDrawsNothing) {
  MeshCache meshes;
  auto box = meshes.Box({1, 1, 1});
  Material solid("Solid"), glass("Glass", colors::white.WithAlpha(0.4f));
  ParticleEffect sparks;
  sparks.count = 12;

  RenderFrame frame;
  frame.items.push_back({.mesh = box.get(), .material = &solid});
  frame.items.push_back({.mesh = box.get(), .material = &glass});
  // The material is opaque, but the override's alpha of 0.5 moves the item to the transparent
  // draws, making two together with the glass.
  frame.items.push_back({.mesh = box.get(), .material = &solid, .colorOverride = colors::red.WithAlpha(0.5f)});
  frame.items.push_back({.mesh = box.get()});  // an item without material is skipped
  frame.shadows.push_back({});
  frame.particles.push_back({&sparks, 0.1f});
  frame.screen.push_back(ScreenRect{});
  frame.screen.push_back(ScreenText{.text = "Hi there"});
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  frame.worldTexts.push_back({.text = "B\xC3\xB6"
                                      "b"});  // three letters, one of them two bytes

  NullRenderer renderer({640, 360});
  renderer.Render(frame);
  renderer.Present();
  EXPECT_EQ(renderer.Stats().meshDraws, 1);
  EXPECT_EQ(renderer.Stats().transparentDraws, 2);
  EXPECT_EQ(renderer.Stats().shadows, 1);
  EXPECT_EQ(renderer.Stats().particles, 12);
  EXPECT_EQ(renderer.Stats().screenQuads, 1);
  // "Hi there" gives 7 glyphs without its space and the world text gives 3. Counting bytes would
  // make it 11.
  EXPECT_EQ(renderer.Stats().glyphs, 10);  // spaces draw nothing
  EXPECT_TRUE(renderer.Capture().Empty());
  EXPECT_EQ(renderer.Viewport().width, 640);
}

}  // namespace
}  // namespace qv
