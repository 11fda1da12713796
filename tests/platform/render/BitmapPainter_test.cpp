#include "platform/render/BitmapPainter.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ImagePainterTest, DiscsFillInsideLeaveOutsideAndSoftenTheEdge) {
  Bitmap image(32, 32, {0, 0, 0, 255});
  BitmapPainter(image).Disc({16.5f, 16.5f}, 8, colors::white);
  EXPECT_EQ(image.At(16, 16), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(image.At(23, 16), (Rgba8{255, 255, 255, 255}));  // pixel centre 7 from the disc's
  EXPECT_EQ(image.At(2, 2), (Rgba8{0, 0, 0, 255}));
  // The edge runs through the centre of this pixel: half covered.
  EXPECT_NEAR(image.At(24, 16).r, 128, 1);
}

TEST(ImagePainterTest, PaintOnATransparentPictureKeepsItsColour) {
  Bitmap image(16, 16, {0, 0, 0, 0});
  BitmapPainter painter(image);
  painter.Disc({8.5f, 8.5f}, 6, Color::Rgb255(200, 100, 50));
  EXPECT_EQ(image.At(8, 8), (Rgba8{200, 100, 50, 255}));
  // An edge pixel is the same colour, only less opaque: no dark fringe around cut-out faces.
  const Rgba8 edge = image.At(14, 8);
  EXPECT_GT(edge.a, 0);
  EXPECT_LT(edge.a, 255);
  EXPECT_NEAR(edge.r, 200, 1);
  EXPECT_NEAR(edge.g, 100, 1);
}

TEST(ImagePainterTest, HalfTransparentPaintMixesWithWhatIsUnder) {
  Bitmap image(4, 4, {0, 0, 255, 255});
  BitmapPainter(image).RoundedRect({0, 0}, {4, 4}, 0, Color{1, 0, 0, 0.5f});
  EXPECT_EQ(image.At(1, 1), (Rgba8{128, 0, 128, 255}));
}

TEST(ImagePainterTest, ShapesCoverWhatTheirGeometrySays) {
  Bitmap image(40, 40, {0, 0, 0, 0});
  BitmapPainter painter(image);
  painter.Line({5, 5}, {35, 35}, 3, colors::white);
  EXPECT_EQ(image.At(20, 20).a, 255);
  EXPECT_EQ(image.At(30, 10).a, 0);
  painter.Fill(colors::clear);
  painter.RoundedRect({0, 0}, {40, 20}, 10, colors::white);
  EXPECT_EQ(image.At(20, 10).a, 255);
  EXPECT_EQ(image.At(0, 0).a, 0);  // the rounded corner
  EXPECT_EQ(image.At(20, 30).a, 0);
  painter.Fill(colors::clear);
  painter.Ring({20, 20}, 10, 2, colors::white);
  EXPECT_EQ(image.At(20, 20).a, 0);
  EXPECT_EQ(image.At(29, 19).a, 255);  // pixel centre 29.5, 19.5 lies on the ring
  painter.Fill(colors::clear);
  painter.Ellipse({20, 20}, {15, 5}, colors::white);
  EXPECT_EQ(image.At(32, 20).a, 255);
  EXPECT_EQ(image.At(20, 28).a, 0);
}

TEST(ImagePainterTest, ShapesReachingPastTheEdgeAreClipped) {
  Bitmap image(8, 8, {0, 0, 0, 0});
  BitmapPainter(image).Disc({0, 0}, 20, colors::white);
  EXPECT_EQ(image.At(7, 7).a, 255);
}

}  // namespace
}  // namespace qv
