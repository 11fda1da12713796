#pragma once
// The seam between the game and the screen. The GL renderer draws frames into a window; the null
// renderer accepts the same frames and draws nothing (headless runs and most tests).
#include "platform/render/Bitmap.h"
#include "platform/render/RenderFrame.h"

namespace qv {

struct ViewportSize {
  int width = 0;
  int height = 0;
  Vec2 ToVec2() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

// What the last Render call drew, for benchmarks and tests of what scenes submit.
struct RenderStats {
  int meshDraws = 0;  // opaque sub-meshes drawn
  int transparentDraws = 0;  // blended sub-meshes drawn
  int drawCalls = 0;  // the calls all mesh sub-meshes took (see DrawBatches)
  int culled = 0;  // mesh items wholly outside the view, not drawn
  int shadows = 0;
  int particles = 0;
  int glyphs = 0;
  int screenQuads = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Draws the frame into the back buffer at the current viewport size.
  virtual void Render(const RenderFrame& frame) = 0;
  // Shows the back buffer; its content is undefined afterwards.
  virtual void Present() = 0;
  // The pixels drawn by the last Render, rows from the top; call before Present. Empty when the
  // renderer draws nothing.
  virtual Bitmap Capture() = 0;
  virtual ViewportSize Viewport() const = 0;
  virtual const RenderStats& Stats() const = 0;
};

}  // namespace qv
