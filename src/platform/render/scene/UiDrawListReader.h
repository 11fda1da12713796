#pragma once
// Reads the interface's draw list (bottom-left origin, y up, counter-clockwise) into a UiDrawSink
// in screen-item terms: fills applied, rich-text runs laid out line by line in their rectangle.
#include <vector>

namespace qv {

struct UiDrawElement;
class UiDrawSink;
class World;

class UiDrawListReader {
 public:
  static void Read(const std::vector<UiDrawElement>& drawList, float screenHeight, UiDrawSink& sink);
  // The list the world's interface system built this frame; nothing when it has none.
  static void ReadWorld(const World& world, float screenHeight, UiDrawSink& sink);
};

}  // namespace qv
