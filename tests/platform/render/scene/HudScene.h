#pragma once
// A world's interface for the renderer's tests: a UiSystem, and a canvas at a 1:1 scale holding a
// panel with a sprite and an outlined label on top of it.
namespace qv {
class World;
}

namespace qv::test {

struct HudLayout {
  float screenWidth = 640;
  float screenHeight = 360;
  // The panel, bottom-left origin as the interface lays it out.
  float panelX = 20, panelY = 300, panelWidth = 200, panelHeight = 40;
  float textSize = 24;
};

void AddHud(World& world, const HudLayout& layout, const char* label);

}  // namespace qv::test
