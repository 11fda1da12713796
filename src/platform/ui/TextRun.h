#pragma once
#include <string>

#include "platform/math/Color.h"

namespace qv {

// A stretch of text in one style, or one inline sprite (then text is empty and color is white:
// sprites such as flags keep their own colours).
struct TextRun {
  std::string text;  // UTF-8, may hold '\n'
  Color color = colors::white;
  float size = 32;
  bool bold = false;
  std::string sprite;    // by name
  int spriteIndex = -1;  // by index into the text's sprite sheet

  bool IsSprite() const { return !sprite.empty() || spriteIndex >= 0; }
  bool operator==(const TextRun&) const = default;
};

}  // namespace qv
