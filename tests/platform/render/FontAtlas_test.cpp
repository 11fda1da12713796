/*
 * Checks glyph lookup, text measuring and quad layout on the default font. The fixture loads one
 * atlas for the whole suite and shares it among the tests, which only read it. Each of them first
 * asserts that it is not null, because a failed load would otherwise crash at the first use.
 */
#include "platform/render/FontAtlas.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

class FontAtlasTest : public testing::Test {
 protected:
  // The pointer is released from its owner because the atlas has to last from the first test to
  // the last; TearDownTestSuite deletes it.
  static void SetUpTestSuite() { atlas = FontAtlas::Load().release(); }
  static void TearDownTestSuite() { delete atlas; }
  static FontAtlas* atlas;
};
FontAtlas* FontAtlasTest::atlas = nullptr;

TEST_F(FontAtlasTest, BakesTheDefaultFontIntoOneTexture) {
  ASSERT_NE(atlas, nullptr);
  const Texture& texture = *atlas->AtlasTexture();
  EXPECT_EQ(texture.Width(), 1024);
  // The middle of a bold 'I' lies well inside the letter: distance above the edge value; its
  // corner lies outside.
  const Glyph& bar = atlas->Find(U'I');
  // The texture coordinates run from 0 to 1, so the midpoint of the glyph's rectangle is
  // multiplied by the texture size to reach a pixel.
  const Vec2 centre = (bar.uvMin + bar.uvMax) * 0.5f;
  EXPECT_GT(texture.Pixels().At(centre.x * texture.Width(), centre.y * texture.Height()).a, 200);
  EXPECT_LT(texture.Pixels().At(bar.uvMin.x * texture.Width(), bar.uvMin.y * texture.Height()).a, 100);
  EXPECT_EQ(texture.Pixels().At(0, texture.Height() - 1).a, 0);
}

TEST_F(FontAtlasTest, MissingCharactersShowAsQuestionMarks) {
  ASSERT_NE(atlas, nullptr);
  const Glyph& question = atlas->Find(U'?');
  const Glyph& unknown = atlas->Find(0x4E2D);  // a Chinese character, not in the atlas
  // The same place in the texture means that the same picture is drawn.
  EXPECT_EQ(unknown.uvMin, question.uvMin);
  EXPECT_GT(atlas->Find(0xE9).advance, 0);  // accented Latin letters are baked
}

TEST_F(FontAtlasTest, MeasureScalesWithSizeAndCountsLines) {
  ASSERT_NE(atlas, nullptr);
  const Vec2 small = atlas->Measure("Quorvix", 20);
  const Vec2 large = atlas->Measure("Quorvix", 40);
  EXPECT_NEAR(large.x, 2 * small.x, 1e-3f);
  EXPECT_FLOAT_EQ(small.y, 20);
  EXPECT_GT(atlas->Measure("Quorvix!", 20).x, small.x);
  const Vec2 twoLines = atlas->Measure("Quorvix\nGo", 20);
  EXPECT_FLOAT_EQ(twoLines.x, small.x);
  // The first line counts its full size and each further one adds size times LineAdvance. With an
  // advance of 1.2, two lines at size 20 would measure 44. The width is that of the widest line,
  // here the first.
  EXPECT_FLOAT_EQ(twoLines.y, 20 * (1 + atlas->LineAdvance()));
}

TEST_F(FontAtlasTest, LayoutPlacesTheBlockByItsPivot) {
  ASSERT_NE(atlas, nullptr);
  std::vector<GlyphQuad> quads;
  atlas->Layout("A B", 30, {0, 0}, quads);
  ASSERT_EQ(quads.size(), 2u);  // the space has no quad
  EXPECT_LT(quads[0].max.x, quads[1].min.x);
  // Quads reach past the letter shapes to hold the distance falloff, so both limits allow a margin
  // of the spread times the size.
  EXPECT_GE(quads[0].min.y, -30 * atlas->DistanceSpread());  // glyphs hang below the top
  EXPECT_LE(quads[0].max.y, 30 * (1 + atlas->DistanceSpread()));

  const Vec2 size = atlas->Measure("A B", 30);
  std::vector<GlyphQuad> centred;
  atlas->Layout("A B", 30, {0.5f, 0.5f}, centred);
  ASSERT_EQ(centred.size(), 2u);
  // A pivot of 0.5 moves the whole block back by half its measured size, compared with the layout
  // at pivot 0.
  EXPECT_NEAR(centred[0].min.x, quads[0].min.x - size.x / 2, 1e-3f);
  EXPECT_NEAR(centred[0].min.y, quads[0].min.y - size.y / 2, 1e-3f);
}

TEST_F(FontAtlasTest, CentredLinesAreEachCentred) {
  ASSERT_NE(atlas, nullptr);
  std::vector<GlyphQuad> quads;
  atlas->Layout("WWWW\nW", 30, {0.5f, 0}, quads);
  // The line break yields no quad, so quads 0 to 3 are the first line and quad 4 is the second.
  ASSERT_EQ(quads.size(), 5u);
  const float firstLineMiddle = (quads[0].min.x + quads[3].max.x) / 2;
  const float secondLineMiddle = (quads[4].min.x + quads[4].max.x) / 2;
  EXPECT_NEAR(firstLineMiddle, secondLineMiddle, 1.5f);
  // The horizontal pivot of 0.5 puts the middle of the block at x = 0, so a short line aligned to
  // the left edge would fail here.
  EXPECT_NEAR(secondLineMiddle, 0, 1.5f);
}

TEST(FontAtlasLoadTest, AMissingFileIsReportedNotFatal) {
  EXPECT_EQ(FontAtlas::Load("/nonexistent/font.ttf"), nullptr);
  // This source file exists but is not a font, so the failure comes from parsing it, not from
  // opening it.
  EXPECT_EQ(FontAtlas::Load(QV_TEST_DIR "/FontAtlas_test.cpp"), nullptr);
}

}  // namespace
}  // namespace qv
