#include "platform/render/NullRenderer.h"

namespace qv {

void NullRenderer::Render(const RenderFrame& frame) {
  stats = {};
  for (const DrawItem& item : frame.items) {
    if (!item.mesh || !item.material) continue;
    const bool transparent = item.material->IsTransparent() || (item.colorOverride && item.colorOverride->a < 1);
    ++(transparent ? stats.transparentDraws : stats.meshDraws);
  }
  stats.shadows = static_cast<int>(frame.shadows.size());
  std::vector<Particle> alive;
  for (const ParticleDraw& draw : frame.particles) {
    if (!draw.effect) continue;
    draw.effect->Evaluate(draw.age, alive);
    stats.particles += static_cast<int>(alive.size());
  }
  for (const ScreenItem& item : frame.screen) {
    if (std::holds_alternative<ScreenRect>(item)) ++stats.screenQuads;
  }
}

}  // namespace qv
