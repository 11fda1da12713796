/*
 * Walks a frame and tallies what it contains, without touching a graphics API. Each call starts
 * from zeroed counters, so the stats describe the latest frame alone. Culling and batching are not
 * simulated: those two counters stay 0.
 */
#include "platform/render/NullRenderer.h"

#include "platform/render/Utf8.h"

namespace qv {

void NullRenderer::Render(const RenderFrame& frame) {
  stats = {};
  for (const DrawItem& item : frame.items) {
    if (!item.mesh || !item.material) continue;
    // An override can make an opaque material count as transparent, but an opaque override does
    // not undo a transparent material.
    const bool transparent = item.material->IsTransparent() || (item.colorOverride && item.colorOverride->a < 1);
    ++(transparent ? stats.transparentDraws : stats.meshDraws);
  }
  stats.shadows = static_cast<int>(frame.shadows.size());
  // Evaluate replaces the contents, so one vector serves all effects.
  std::vector<Particle> alive;
  for (const ParticleDraw& draw : frame.particles) {
    if (!draw.effect) continue;
    draw.effect->Evaluate(draw.age, alive);
    stats.particles += static_cast<int>(alive.size());
  }
  const auto countGlyphs = [&](std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
      const char32_t c = utf8::Next(text, pos);
      // Counts code points rather than bytes, leaving out blanks and line breaks: "a b\n" adds 2.
      if (c != ' ' && c != '\n') ++stats.glyphs;
    }
  };
  for (const WorldText& text : frame.worldTexts) countGlyphs(text.text);
  for (const ScreenItem& item : frame.screen) {
    if (const auto* text = std::get_if<ScreenText>(&item)) {
      countGlyphs(text->text);
    } else {
      ++stats.screenQuads;
    }
  }
}

}  // namespace qv
