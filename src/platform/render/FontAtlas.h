#pragma once
// One TrueType font baked into a signed-distance atlas: a single texture draws the text crisply at
// any size, with outlines, on screen and in the world. Layout works without a GL context, so the
// interface can measure text in headless runs too.
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

namespace qv {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Glyph {
  Vec2 uvMin{0};
  Vec2 uvMax{0};
  Vec2 offset{0};  // top-left of the quad from the pen on the baseline, y down, in ems
  Vec2 size{0};    // ems
  float advance = 0;
};

// A glyph placed by Layout, in the unit of the text size, y down, relative to the text position.
struct GlyphQuad {
  Vec2 min{0};
  Vec2 max{0};
  Vec2 uvMin{0};
  Vec2 uvMax{0};
};

class FontAtlas {
 public:
  // Null (with a log line) when the file cannot be read or is not a font.
  static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& path = kDefaultFontPath);
  ~FontAtlas();

  const std::shared_ptr<const Texture>& AtlasTexture() const { return texture; }
  // The glyph of a code point, or of '?' when the font or atlas lacks it.
  const Glyph& Find(char32_t codepoint) const;
  bool Contains(char32_t codepoint) const;
  // Distance, in ems, over which the atlas alpha falls from 0.5 (the outline of the letter) to 0.
  float DistanceSpread() const { return spread; }
  // Multiples of the size from one line's top to the next.
  float LineAdvance() const { return lineAdvance; }

  // Width of the widest line and height of all lines at this size.
  Vec2 Measure(std::string_view utf8, float size) const;
  // Places every visible glyph; pivot picks the point of the text block at the origin and also
  // aligns each line (0 left, 0.5 centred, 1 right).
  void Layout(std::string_view utf8, float size, Vec2 pivot, std::vector<GlyphQuad>& out) const;

 private:
  struct FontData;
  FontAtlas();
  float LineWidth(std::string_view line, float size) const;

  std::unique_ptr<FontData> font;
  std::unordered_map<char32_t, Glyph> glyphs;
  Glyph fallback;
  std::shared_ptr<const Texture> texture;
  float spread = 0;
  float lineAdvance = 1;
  float ascent = 1;
};

}  // namespace qv
