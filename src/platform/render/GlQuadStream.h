#pragma once
// A vertex buffer refilled for every batch of quads. Internal to the GL renderer.
#include "platform/render/QuadBatch.h"

namespace qv {

class GlQuadStream {
 public:
  GlQuadStream();
  ~GlQuadStream();
  GlQuadStream(const GlQuadStream&) = delete;
  GlQuadStream& operator=(const GlQuadStream&) = delete;

  void Draw(const QuadBatch& batch);

 private:
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
};

}  // namespace qv
