/*
 * Bakes a font's glyphs into one distance-field texture and lays out text as quads that sample it.
 * Load reads the file, renders the glyphs, packs them in rows and stores their metrics in ems,
 * where one em is the font's ascent minus its descent. Measure and Layout scale those metrics by
 * the requested size, and both rely on LineWidth. The font data stays loaded after baking because
 * kerning is looked up for each pair of characters during layout.
 */
#include "platform/render/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"
#include "platform/render/Utf8.h"
#include "stb_truetype.h"

namespace qv {
namespace {

constexpr float kBakePixels = 48;  // em height in the atlas
constexpr int kPadding = 6;        // atlas pixels of distance field around each glyph
constexpr int kAtlasWidth = 1024;

// The upper bounds are exclusive. Characters the font lacks are skipped during baking, so the list
// may name more than a font offers.
std::vector<char32_t> BakedCodepoints() {
  std::vector<char32_t> codepoints;
  for (char32_t c = 32; c < 127; ++c) codepoints.push_back(c);
  for (char32_t c = 160; c < 592; ++c) codepoints.push_back(c);  // Latin-1, Latin Extended-A and -B
  for (char32_t c = 0x1E00; c < 0x1F00; ++c) codepoints.push_back(c);  // Latin Extended Additional (Vietnamese)
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192,
                     0x2193, 0x2605, 0x2665, 0x2713, 0x2717}) {
    codepoints.push_back(c);
  }
  return codepoints;
}

}  // namespace

// The info refers to the bytes without copying them, so the bytes must not be changed or freed
// while it is in use.
struct FontAtlas::FontData {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  float scale = 0;  // font units to ems
};

FontAtlas::FontAtlas() : font(std::make_unique<FontData>()) {}
// Defined here, where FontData is complete, as unique_ptr needs to delete it.
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    log::Error("cannot open font ", path.string());
    return nullptr;
  }
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  FontData& font = *atlas->font;
  font.bytes.assign(std::istreambuf_iterator<char>(file), {});
  // stb_truetype trusts its input: check the header before it reads the tables.
  const int offset = font.bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(font.bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font.info, font.bytes.data(), offset)) {
    log::Error("not a TrueType font: ", path.string());
    return nullptr;
  }
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &lineGap);
  // Descent is negative: ascent 1900 and descent -500 span 2400 units, so the scale is 1/2400 and
  // the ascent about 0.79 em.
  font.scale = 1.f / static_cast<float>(ascent - descent);
  atlas->ascent = ascent * font.scale;
  atlas->lineAdvance = (ascent - descent + lineGap) * font.scale;
  // The distance field's reach in ems: 6 / 48 = 0.125. It follows the padding and bake size, so
  // changing either changes it too.
  atlas->spread = kPadding / kBakePixels;

  struct Baked {
    char32_t codepoint;
    unsigned char* bitmap;
    int width, height, xOffset, yOffset, advance;
  };
  const float bakeScale = kBakePixels * font.scale;
  std::vector<Baked> baked;
  for (char32_t c : BakedCodepoints()) {
    const int glyphIndex = stbtt_FindGlyphIndex(&font.info, static_cast<int>(c));
    // Index 0 means the font has no such glyph. The space is let through regardless so that it
    // always has an advance.
    if (glyphIndex == 0 && c != ' ') continue;
    Baked b{c, nullptr, 0, 0, 0, 0, 0};
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(&font.info, glyphIndex, &b.advance, &leftBearing);
    // The outline sits at 128 and the value falls by 128 / 6, about 21.3, per pixel, reaching 0
    // just at the edge of the padding. A glyph without an outline, such as the space, returns null
    // and leaves width and height at 0.
    b.bitmap = stbtt_GetGlyphSDF(&font.info, bakeScale, glyphIndex, kPadding, 128, 128.f / kPadding, &b.width,
                                 &b.height, &b.xOffset, &b.yOffset);
    baked.push_back(b);
  }

  // Shelf packing in baking order, one pixel apart so filtering never bleeds between glyphs.
  int x = 0, y = 0, shelf = 0;
  std::vector<Vec2> places;
  for (const Baked& b : baked) {
    // With x at 1000, a glyph 30 wide would need 1031 columns, so it starts a new row below the
    // tallest glyph of the current one.
    if (x + b.width + 1 > kAtlasWidth) {
      x = 0;
      y += shelf + 1;
      shelf = 0;
    }
    places.push_back({static_cast<float>(x), static_cast<float>(y)});
    x += b.width + 1;
    shelf = std::max(shelf, b.height);
  }
  // Doubles from 64 until the last row fits: 300 used rows give a height of 512.
  int atlasHeight = 64;
  while (atlasHeight < y + shelf) atlasHeight *= 2;

  // White with alpha 0, which reads as far outside an outline; the glyphs write only the alpha.
  Bitmap image(kAtlasWidth, atlasHeight, {255, 255, 255, 0});
  for (size_t i = 0; i < baked.size(); ++i) {
    const Baked& b = baked[i];
    const int px = static_cast<int>(places[i].x), py = static_cast<int>(places[i].y);
    for (int row = 0; row < b.height; ++row) {
      for (int col = 0; col < b.width; ++col) image.At(px + col, py + row).a = b.bitmap[row * b.width + col];
    }
    Glyph glyph;
    glyph.advance = b.advance * font.scale;
    if (b.bitmap) {
      const Vec2 atlasSize{kAtlasWidth, atlasHeight};
      glyph.uvMin = places[i] / atlasSize;
      glyph.uvMax = (places[i] + Vec2(b.width, b.height)) / atlasSize;
      // The offset runs from the pen on the baseline to the bitmap's top-left corner, y down, and
      // includes the padding.
      glyph.offset = Vec2(b.xOffset, b.yOffset) / kBakePixels;
      glyph.size = Vec2(b.width, b.height) / kBakePixels;
    }
    atlas->glyphs.emplace(b.codepoint, glyph);
    stbtt_FreeSDF(b.bitmap, nullptr);
  }
  // Without a question mark in the font, the fallback stays a default Glyph.
  auto question = atlas->glyphs.find(U'?');
  if (question != atlas->glyphs.end()) atlas->fallback = question->second;
  atlas->texture = std::make_shared<Texture>("FontAtlas", std::move(image));
  return atlas;
}

bool FontAtlas::Contains(char32_t codepoint) const { return glyphs.contains(codepoint); }

const Glyph& FontAtlas::Find(char32_t codepoint) const {
  auto found = glyphs.find(codepoint);
  return found == glyphs.end() ? fallback : found->second;
}

// Sums in ems and scales once at the end. Kerning uses the characters in the text, even where Find
// substitutes the fallback. Zero means no previous character, so the first one gets no kerning.
float FontAtlas::LineWidth(std::string_view line, float size) const {
  float width = 0;
  char32_t previous = 0;
  for (size_t pos = 0; pos < line.size();) {
    const char32_t c = utf8::Next(line, pos);
    if (previous)
      width +=
          stbtt_GetCodepointKernAdvance(&font->info, static_cast<int>(previous), static_cast<int>(c)) * font->scale;
    width += Find(c).advance;
    previous = c;
  }
  return width * size;
}

// The first line is one size high and each further one adds lineAdvance: three lines at size 20
// with an advance of 1.2 give 20 * (1 + 2 * 1.2) = 68. Empty text counts as one line, and a
// trailing newline adds an empty one.
Vec2 FontAtlas::Measure(std::string_view utf8Text, float size) const {
  float width = 0;
  int lines = 0;
  size_t start = 0;
  while (true) {
    const size_t end = utf8Text.find('\n', start);
    width = std::max(width, LineWidth(utf8Text.substr(start, end - start), size));
    ++lines;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return {width, size * (1 + (lines - 1) * lineAdvance)};
}

// Positions are relative to the pivot, a fraction of the block: (0, 0) puts the block's top-left
// corner at the origin, (0.5, 0.5) its centre.
void FontAtlas::Layout(std::string_view utf8Text, float size, Vec2 pivot, std::vector<GlyphQuad>& out) const {
  out.clear();
  const Vec2 block = Measure(utf8Text, size);
  float top = -pivot.y * block.y;
  size_t start = 0;
  while (true) {
    const size_t end = utf8Text.find('\n', start);
    const std::string_view line = utf8Text.substr(start, end - start);
    float penX = -pivot.x * block.x + pivot.x * (block.x - LineWidth(line, size));
    const float baseline = top + ascent * size;
    char32_t previous = 0;
    for (size_t pos = 0; pos < line.size();) {
      const char32_t c = utf8::Next(line, pos);
      if (previous) {
        // Kerning and advance must be applied just as in LineWidth, or lines would drift from the
        // width they were aligned by.
        penX += stbtt_GetCodepointKernAdvance(&font->info, static_cast<int>(previous), static_cast<int>(c)) *
                font->scale * size;
      }
      const Glyph& glyph = Find(c);
      // A glyph without area adds no quad but still moves the pen.
      if (glyph.size.x > 0) {
        const Vec2 min{penX + glyph.offset.x * size, baseline + glyph.offset.y * size};
        out.push_back({min, min + glyph.size * size, glyph.uvMin, glyph.uvMax});
      }
      penX += glyph.advance * size;
      previous = c;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
    top += lineAdvance * size;
  }
}

}  // namespace qv
