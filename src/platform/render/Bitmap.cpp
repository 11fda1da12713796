/*
 * Converts float colours to 8-bit pixels and back, and carries pictures to and from PNG files
 * through stb. Both file directions use four channels per pixel, matching the layout of Rgba8, and
 * log a failure before reporting it to the caller.
 */
#include "platform/render/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/log/Log.h"
#include "stb_image.h"
#include "stb_image_write.h"

namespace qv {
namespace {
// Clamping comes first so that 1.2 ends at 255 instead of wrapping in the cast; 0.5 gives 127.5,
// which rounds to 128.
uint8_t ToByte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f)); }
}  // namespace

Rgba8 ToRgba8(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

Color ToColor(Rgba8 pixel) { return Color::Rgb255(pixel.r, pixel.g, pixel.b, pixel.a); }

// Negative sizes become 0. The pixel count uses this->width and this->height, the clamped members,
// not the parameters they share names with.
Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : width(std::max(0, width)),
      height(std::max(0, height)),
      pixels(static_cast<size_t>(this->width) * this->height, fill) {}

bool Bitmap::WritePng(const std::filesystem::path& path) const {
  if (Empty()) {
    log::Error("cannot write ", path.string(), ": the image is empty");
    return false;
  }
  std::error_code error;
  // The error is not read: if the directory is missing, the stream fails to open and is reported
  // below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  // Written through our own stream: stb does not notice a write that fails (a full disk).
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  auto append = [](void* stream, void* data, int size) {
    static_cast<std::ofstream*>(stream)->write(static_cast<const char*>(data), size);
  };
  const bool encoded = file && stbi_write_png_to_func(append, &file, width, height, 4, pixels.data(), width * 4);
  // Closing flushes the last buffered bytes, so the stream's state is tested only afterwards.
  file.close();
  if (!encoded || !file) {
    log::Error("cannot write ", path.string());
    return false;
  }
  return true;
}

std::optional<Bitmap> Bitmap::ReadPng(const std::filesystem::path& path) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    log::Error("cannot read ", path.string(), ": ", stbi_failure_reason());
    return std::nullopt;
  }
  Bitmap image(w, h);
  std::memcpy(image.pixels.data(), data, static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return image;
}

}  // namespace qv
