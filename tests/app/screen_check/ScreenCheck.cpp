// Checks a screenshot of the game against the layout it should show: the picture is not blank,
// and named regions hold enough (or few enough) pixels of a colour class. Regions are given in
// the interface's 1920 x 1080 canvas from the top-left corner, scaled to the picture by its height,
// as the canvas itself is.
//
//   screen_check PICTURE [--min-colours N] CHECK...
//   CHECK:  NAME@X,Y,W,H:CLASS>=FRACTION   or   NAME@X,Y,W,H:CLASS<=FRACTION
//   CLASS:  white, dark, or #RRGGBB~T (every channel within T of the colour)
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Bitmap.h"

namespace {

constexpr float kCanvasHeight = 1080;

struct ColourClass {
  std::string text;
  enum class Kind { White, Dark, Near } kind = Kind::Near;
  int r = 0, g = 0, b = 0, tolerance = 0;

  bool Holds(qv::Rgba8 p) const {
    switch (kind) {
      case Kind::White: return p.r > 225 && p.g > 225 && p.b > 225;
      case Kind::Dark: return p.r < 70 && p.g < 70 && p.b < 70;
      case Kind::Near: return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
                              std::abs(p.b - b) <= tolerance;
    }
    return false;
  }
};

struct Check {
  std::string text;
  std::string name;
  float x = 0, y = 0, w = 0, h = 0;
  ColourClass colour;
  bool atLeast = true;
  float fraction = 0;
};

std::optional<ColourClass> ParseClass(const std::string& text) {
  ColourClass c;
  c.text = text;
  if (text == "white") {
    c.kind = ColourClass::Kind::White;
  } else if (text == "dark") {
    c.kind = ColourClass::Kind::Dark;
  } else {
    unsigned rgb = 0;
    int tolerance = 0;
    if (std::sscanf(text.c_str(), "#%6x~%d", &rgb, &tolerance) != 2) return std::nullopt;
    c.r = static_cast<int>(rgb >> 16 & 0xff);
    c.g = static_cast<int>(rgb >> 8 & 0xff);
    c.b = static_cast<int>(rgb & 0xff);
    c.tolerance = tolerance;
  }
  return c;
}

std::optional<Check> ParseCheck(const std::string& text) {
  Check check;
  check.text = text;
  const size_t at = text.find('@');
  const size_t colon = text.find(':', at);
  size_t comparison = text.find(">=", colon);
  if (comparison == std::string::npos) {
    comparison = text.find("<=", colon);
    check.atLeast = false;
  }
  if (at == std::string::npos || colon == std::string::npos || comparison == std::string::npos) return std::nullopt;
  check.name = text.substr(0, at);
  const std::string rect = text.substr(at + 1, colon - at - 1);
  if (std::sscanf(rect.c_str(), "%f,%f,%f,%f", &check.x, &check.y, &check.w, &check.h) != 4) return std::nullopt;
  auto colour = ParseClass(text.substr(colon + 1, comparison - colon - 1));
  if (!colour) return std::nullopt;
  check.colour = *colour;
  check.fraction = std::strtof(text.c_str() + comparison + 2, nullptr);
  return check;
}

// Colours that cover a noticeable share of the picture, counted on a coarse grid so that
// antialiased edges and gradients do not count as many.
int NoticeableColours(const qv::Bitmap& image) {
  std::unordered_map<int, int> cells;
  for (const qv::Rgba8& p : image.Pixels()) ++cells[(p.r >> 5) << 6 | (p.g >> 5) << 3 | p.b >> 5];
  const size_t least = image.Pixels().size() / 500;
  int noticeable = 0;
  for (const auto& [cell, count] : cells) noticeable += static_cast<size_t>(count) >= least;
  return noticeable;
}

float Share(const qv::Bitmap& image, const Check& check) {
  const float scale = static_cast<float>(image.Height()) / kCanvasHeight;
  const int x0 = std::max(0, static_cast<int>(check.x * scale));
  const int y0 = std::max(0, static_cast<int>(check.y * scale));
  const int x1 = std::min(image.Width(), static_cast<int>((check.x + check.w) * scale));
  const int y1 = std::min(image.Height(), static_cast<int>((check.y + check.h) * scale));
  if (x1 <= x0 || y1 <= y0) return -1;
  int inClass = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) inClass += check.colour.Holds(image.At(x, y));
  }
  return static_cast<float>(inClass) / static_cast<float>((x1 - x0) * (y1 - y0));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PICTURE [--min-colours N] NAME@X,Y,W,H:CLASS>=FRACTION ...\n", argv[0]);
    return 2;
  }
  const auto image = qv::Bitmap::ReadPng(argv[1]);
  if (!image) {
    std::fprintf(stderr, "cannot read the picture %s\n", argv[1]);
    return 2;
  }
  int minColours = 0;
  std::vector<Check> checks;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--min-colours" && i + 1 < argc) {
      minColours = std::atoi(argv[++i]);
      continue;
    }
    auto check = ParseCheck(arg);
    if (!check) {
      std::fprintf(stderr, "cannot read the check '%s'\n", arg.c_str());
      return 2;
    }
    checks.push_back(*check);
  }

  bool passed = true;
  const int colours = NoticeableColours(*image);
  std::printf("%s: %d x %d, %d noticeable colours\n", argv[1], image->Width(), image->Height(), colours);
  if (colours < minColours) {
    std::printf("FAIL the picture looks blank: %d noticeable colours, at least %d expected\n", colours, minColours);
    passed = false;
  }
  for (const Check& check : checks) {
    const float share = Share(*image, check);
    const bool ok = share >= 0 && (check.atLeast ? share >= check.fraction : share <= check.fraction);
    std::printf("%s %s: %.3f of its pixels are %s (%s %.3f)\n", ok ? "ok  " : "FAIL", check.name.c_str(),
                std::max(share, 0.f), check.colour.text.c_str(), check.atLeast ? "at least" : "at most",
                check.fraction);
    passed = passed && ok;
  }
  return passed ? 0 : 1;
}
