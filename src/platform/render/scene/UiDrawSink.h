#pragma once
// Where the interface's draw list goes once read: rectangles and single-style text pieces in
// screen-item terms (pixels from the top-left corner, y down, rotation clockwise). It keeps the
// interface's headers out of the renderer's side.
#include <optional>
#include <string_view>

#include "platform/math/Color.h"

namespace qv {

// A rectangle in screen-item terms: min is the top-left corner.
struct ScreenBox {
  Vec2 min{0};
  Vec2 size{0};
};

struct UiRectPiece {
  ScreenBox box{};
  Color color = colors::white;
  std::string_view spriteName{};  // empty and spriteIndex < 0: a plain colour
  int spriteIndex = -1;
  Vec2 uvMin{0, 0};
  Vec2 uvMax{1, 1};
  float cornerRadius = 0;  // pixels
  float clockwiseDegrees = 0;
  std::optional<ScreenBox> clip{};
};

struct UiTextPiece {
  std::string_view text{};  // one line, one style
  Vec2 topLeft{0};
  float size = 32;  // pixels
  Color color = colors::white;
  Color outlineColor = colors::black;
  float outlineWidth = 0;
  std::optional<ScreenBox> clip{};
};

class UiDrawSink {
 public:
  virtual ~UiDrawSink() = default;
  virtual void AddRect(const UiRectPiece& piece) = 0;
  virtual void AddText(const UiTextPiece& piece) = 0;
  // Layout asks the font: the width of one line at a size, and the line step in multiples of it.
  virtual float LineWidth(std::string_view text, float size) const = 0;
  virtual float LineAdvance() const = 0;
};

}  // namespace qv
