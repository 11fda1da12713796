#pragma once
// Vertices of camera-facing and screen quads (panels, glyphs, particles, shadows) built on the CPU
// and drawn by the GL renderer in as few calls as texture and clip changes allow.
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderFrame.h"

namespace qv {

struct QuadVertex {
  Vec3 position{0};
  Vec2 uv{0};
  Vec4 color{1};
  Vec4 aux{0};     // meaning depends on the mode, see Shaders.cpp
  Vec4 params{0};  // x: mode parameter, w: mode
};

class QuadBatch {
 public:
  // Screen space: x right, y down, in pixels.
  void AddScreenRect(const ScreenRect& rect);
  void AddScreenText(const ScreenText& text, const FontAtlas& font);
  // World space: the quad spans right and up (already scaled) around centre.
  void AddBillboard(Vec3 centre, Vec3 right, Vec3 up, Color color, float mode);
  void AddWorldText(const WorldText& text, Vec3 right, Vec3 up, const FontAtlas& font);

  const std::vector<QuadVertex>& Vertices() const { return vertices; }
  int QuadCount() const { return static_cast<int>(vertices.size() / 6); }
  bool Empty() const { return vertices.empty(); }
  void Clear() { vertices.clear(); }

 private:
  // Corners in order: top-left, top-right, bottom-right, bottom-left.
  void AddQuad(const QuadVertex (&corners)[4]);
  void AddGlyphs(const TextStyle& style, const FontAtlas& font, Vec3 origin, Vec3 right, Vec3 down);

  std::vector<QuadVertex> vertices;
  std::vector<GlyphQuad> glyphs;
};

}  // namespace qv
