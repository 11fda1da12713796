#pragma once
// An RGBA8 picture, rows from the top, as read back from the screen or painted for a texture.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/math/Color.h"

namespace qv {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

Rgba8 ToRgba8(Color color);  // clamped, rounded
Color ToColor(Rgba8 pixel);

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Rgba8 fill = {});

  int Width() const { return width; }
  int Height() const { return height; }
  bool Empty() const { return width == 0 || height == 0; }
  Rgba8& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgba8& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  const std::vector<Rgba8>& Pixels() const { return pixels; }
  std::vector<Rgba8>& Pixels() { return pixels; }

  bool WritePng(const std::filesystem::path& path) const;  // false (and a log line) on failure
  static std::optional<Bitmap> ReadPng(const std::filesystem::path& path);

 private:
  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;
};

}  // namespace qv
