/*
 * Checks PNG writing and reading, the failure results of both, and the conversion of float colours
 * to bytes.
 */
#include "platform/render/Bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

TEST(ImageTest, PngRoundTripKeepsEveryPixel) {
  Bitmap image(5, 3, {10, 20, 30, 255});
  image.At(4, 2) = {255, 128, 0, 64};
  image.At(0, 0) = {0, 0, 0, 0};
  const auto path = std::filesystem::temp_directory_path() / "qv_render_image_test" / "round_trip.png";
  // The test does not create the qv_render_image_test folder, so WritePng has to make it.
  ASSERT_TRUE(image.WritePng(path));
  auto read = Bitmap::ReadPng(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Width(), 5);
  EXPECT_EQ(read->Height(), 3);
  EXPECT_EQ(read->Pixels(), image.Pixels());
  std::filesystem::remove_all(path.parent_path());
}

TEST(ImageTest, FailuresAreReportedNotThrown) {
  EXPECT_FALSE(Bitmap().WritePng(std::filesystem::temp_directory_path() / "qv_empty.png"));
  EXPECT_FALSE(Bitmap::ReadPng("/nonexistent/picture.png"));
  EXPECT_FALSE(Bitmap(2, 2).WritePng("/proc/qv_cannot_write_here.png"));
}

TEST(ImageTest, ColoursConvertToBytesRounded) {
  // Channels are clamped to 0..1, scaled by 255 and rounded: 0.5 gives 127.5 and so 128, 0.998
  // gives 254.49 and so 254, and 2 becomes 255.
  EXPECT_EQ(ToRgba8({1, 0.5f, 0, 2}), (Rgba8{255, 128, 0, 255}));
  EXPECT_EQ(ToRgba8({-1, 0.2f, 0.998f, 0}), (Rgba8{0, 51, 254, 0}));
}

}  // namespace
}  // namespace qv
