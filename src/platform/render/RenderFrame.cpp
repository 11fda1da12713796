/*
 * Empties the draw lists so one frame object can be refilled.
 */
#include "platform/render/RenderFrame.h"

namespace qv {

void RenderFrame::Clear() {
  items.clear();
  shadows.clear();
  particles.clear();
  worldTexts.clear();
  screen.clear();
}

}  // namespace qv
