#pragma once
// Draws frames with OpenGL ES 3.0 into a RenderWindow it owns. All GL state lives behind this
// header, so its users never see GL or SDL.
#include <memory>

#include "platform/render/FontAtlas.h"
#include "platform/render/RenderWindow.h"
#include "platform/render/Renderer.h"

namespace qv {

class GlRenderer final : public Renderer {
 public:
  // Null, with the reason logged, when the window, the context, the shaders or the font fail.
  // Without a font the default one is loaded.
  static std::unique_ptr<GlRenderer> Create(const WindowSettings& settings,
                                            std::shared_ptr<const FontAtlas> font = nullptr);
  ~GlRenderer() override;

  void Render(const RenderFrame& frame) override;
  void Present() override;
  Bitmap Capture() override;
  ViewportSize Viewport() const override;
  const RenderStats& Stats() const override { return stats; }

  const FontAtlas& Font() const { return *font; }
  RenderWindow& Window() { return *window; }

 private:
  struct Gpu;
  GlRenderer(std::unique_ptr<RenderWindow> window, std::shared_ptr<const FontAtlas> font);

  // The window goes last: every GL object must be deleted while its context still exists.
  std::unique_ptr<RenderWindow> window;
  std::shared_ptr<const FontAtlas> font;
  std::unique_ptr<Gpu> gpu;
  RenderStats stats;
  uint64_t frameNumber = 0;
};

}  // namespace qv
