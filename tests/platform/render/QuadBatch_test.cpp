#include "platform/render/QuadBatch.h"

#include <gtest/gtest.h>

#include "platform/render/Shaders.h"

namespace qv {
namespace {

// The batch stores two triangles per quad: corners 0, 1, 2 then 0, 2, 3.
Vec2 Corner(const QuadBatch& batch, int corner) {
  const int vertex[4] = {0, 1, 2, 5};
  return Vec2(batch.Vertices()[vertex[corner]].position);
}

TEST(QuadBatchTest, RotatedRectanglesTurnClockwiseAboutTheirCentre) {
  QuadBatch batch;
  batch.AddScreenRect({.position = {100, 100}, .size = {40, 40}, .rotationDegrees = 90});
  ASSERT_EQ(batch.QuadCount(), 1);
  // Turning a quarter clockwise on screen carries the top-left corner to the top-right.
  EXPECT_NEAR(Corner(batch, 0).x, 140, 1e-3f);
  EXPECT_NEAR(Corner(batch, 0).y, 100, 1e-3f);
  EXPECT_NEAR(Corner(batch, 2).x, 100, 1e-3f);
  EXPECT_NEAR(Corner(batch, 2).y, 140, 1e-3f);
}

TEST(QuadBatchTest, CornerRadiusNeverExceedsHalfTheShortSide) {
  QuadBatch batch;
  batch.AddScreenRect({.size = {200, 30}, .cornerRadius = 50});
  EXPECT_FLOAT_EQ(batch.Vertices()[0].params.x, 15);
  EXPECT_FLOAT_EQ(batch.Vertices()[0].params.w, shaders::kQuadRoundedRect);
}

TEST(QuadBatchTest, TextOutlinesStayInsideTheDistanceField) {
  auto font = FontAtlas::Load();
  ASSERT_NE(font, nullptr);
  QuadBatch batch;
  ScreenText text{.text = "Hi", .style = {.size = 40, .outlineWidth = 2}};
  batch.AddScreenText(text, *font);
  ASSERT_EQ(batch.QuadCount(), 2);
  const float modest = batch.Vertices()[0].params.x;
  EXPECT_GT(modest, 0);
  EXPECT_LT(modest, 0.45f);
  batch.Clear();
  text.style.outlineWidth = 40;  // wider than the field can hold: the outline stops at its edge
  batch.AddScreenText(text, *font);
  EXPECT_FLOAT_EQ(batch.Vertices()[0].params.x, 0.45f);
  EXPECT_FLOAT_EQ(batch.Vertices()[0].params.w, shaders::kQuadText);
}

TEST(QuadBatchTest, WorldTextIsLaidAlongTheGivenAxes) {
  auto font = FontAtlas::Load();
  ASSERT_NE(font, nullptr);
  QuadBatch batch;
  batch.AddWorldText({.text = "I", .position = {0, 5, 0}, .style = {.size = 1, .pivot = {0.5f, 1}}}, {0, 0, 1},
                     {0, 1, 0}, *font);
  ASSERT_EQ(batch.QuadCount(), 1);
  for (const QuadVertex& v : batch.Vertices()) {
    EXPECT_NEAR(v.position.x, 0, 1e-5f);  // right is +z here, so nothing moves along x
    EXPECT_GE(v.position.y, 5 - 0.2f);    // pivot at the bottom: the text stands above its point
  }
}

}  // namespace
}  // namespace qv
