#pragma once
#include "platform/render/Renderer.h"

namespace qv {

// Counts what it is given and draws nothing, at a fixed viewport size.
class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(ViewportSize viewport = {1920, 1080}) : viewport(viewport) {}

  void Render(const RenderFrame& frame) override;
  void Present() override {}
  Bitmap Capture() override { return {}; }
  ViewportSize Viewport() const override { return viewport; }
  const RenderStats& Stats() const override { return stats; }

 private:
  ViewportSize viewport;
  RenderStats stats;
};

}  // namespace qv
