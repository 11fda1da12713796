/*
 * Turns rectangles, text and billboards into one flat list of triangle vertices. Each quad carries
 * its shader mode and that mode's inputs in its vertices, so different kinds can share a draw.
 * Text first goes through the font's layout into a scratch list, which AddGlyphs then places in
 * screen or world space. Textures and clips are not recorded, so the caller must separate quads
 * that differ in them.
 */
#include "platform/render/QuadBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Shaders.h"

namespace qv {

void QuadBatch::AddQuad(const QuadVertex (&corners)[4]) {
  // Two triangles share the diagonal from corner 0 to 2. There is no index list, so a quad takes
  // six vertices, which QuadCount relies on.
  for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[i]);
}

void QuadBatch::AddScreenRect(const ScreenRect& rect) {
  const Vec2 half = rect.size * 0.5f;
  const Vec2 centre = rect.position + half;
  const float angle = rect.rotationDegrees * kDegToRad;
  // Screen y grows down, so a positive angle turns clockwise as seen.
  const Vec2 axisX{std::cos(angle), std::sin(angle)};
  const Vec2 axisY{-std::sin(angle), std::cos(angle)};
  // Limits the radius to half the shorter side: a 100 x 40 rectangle asking for 30 gets 20.
  const float radius = std::clamp(rect.cornerRadius, 0.f, std::min(half.x, half.y));
  const Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  const Vec2 uvs[4] = {rect.uvMin, {rect.uvMax.x, rect.uvMin.y}, rect.uvMax, {rect.uvMin.x, rect.uvMax.y}};
  QuadVertex corners[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = centre + axisX * local[i].x + axisY * local[i].y;
    // The unrotated corner offset and half size travel along so the shader can measure the rounded
    // edge in the rectangle's own frame, whatever its rotation.
    corners[i] = {Vec3(p, 0), uvs[i], rect.color.ToVec4(), Vec4(local[i], half),
                  Vec4(radius, 0, 0, shaders::kQuadRoundedRect)};
  }
  AddQuad(corners);
}

// Places the glyphs left by the preceding Layout call, so that call must come first. Layout
// coordinates are scaled by right and down, which set the plane the text lies in.
void QuadBatch::AddGlyphs(const TextStyle& style, const FontAtlas& font, Vec3 origin, Vec3 right, Vec3 down) {
  // Outline width as a fraction of the field's spread, where the field value falls 0.5 per spread.
  const float outline =
      style.size > 0 ? std::min(0.45f, style.outlineWidth / style.size / font.DistanceSpread() * 0.5f) : 0;
  // The shader moves the text's edge from 0.5 down by this amount. Size 32, width 2 and spread
  // 0.125 give 2 / 32 / 0.125 * 0.5 = 0.25; the cap of 0.45 keeps the edge above zero, where the
  // whole quad would fill.
  const Vec4 params{std::max(0.f, outline), 0, 0, shaders::kQuadText};
  for (const GlyphQuad& g : glyphs) {
    const Vec2 points[4] = {g.min, {g.max.x, g.min.y}, g.max, {g.min.x, g.max.y}};
    const Vec2 uvs[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
    QuadVertex corners[4];
    for (int i = 0; i < 4; ++i) {
      corners[i] = {origin + right * points[i].x + down * points[i].y, uvs[i], style.color.ToVec4(),
                    style.outlineColor.ToVec4(), params};
    }
    AddQuad(corners);
  }
}

void QuadBatch::AddScreenText(const ScreenText& text, const FontAtlas& font) {
  font.Layout(text.text, text.style.size, text.style.pivot, glyphs);
  AddGlyphs(text.style, font, Vec3(text.position, 0), {1, 0, 0}, {0, 1, 0});
}

// The text's own rotation is not read here; the caller expresses it through right and up. Layout
// runs downwards, hence the negated up.
void QuadBatch::AddWorldText(const WorldText& text, Vec3 right, Vec3 up, const FontAtlas& font) {
  font.Layout(text.text, text.style.size, text.style.pivot, glyphs);
  AddGlyphs(text.style, font, text.position, right, -up);
}

// The vectors reach from the centre to the edges, so a quad one unit wide needs a right of length
// 0.5. The aux values are zero, so the mode must be one that ignores them: the soft dot or plain
// texture.
void QuadBatch::AddBillboard(Vec3 centre, Vec3 right, Vec3 up, Color color, float mode) {
  const Vec4 params{0, 0, 0, mode};
  const Vec4 c = color.ToVec4();
  const QuadVertex corners[4] = {{centre - right + up, {0, 0}, c, Vec4(0), params},
                                 {centre + right + up, {1, 0}, c, Vec4(0), params},
                                 {centre + right - up, {1, 1}, c, Vec4(0), params},
                                 {centre - right - up, {0, 1}, c, Vec4(0), params}};
  AddQuad(corners);
}

}  // namespace qv
